#pragma once

#include "platform/core/Math.h"
#include "platform/ui/PictureCanvas.h"
#include "platform/ui/UiPalette.h"

#include <cstdint>

namespace rd {

// A colour written as the painters write it, 0xRRGGBB.
constexpr Color hexColor(std::uint32_t hex, float alpha = 1) {
    return {float((hex >> 16) & 0xff) / 255.0f, float((hex >> 8) & 0xff) / 255.0f, float(hex & 0xff) / 255.0f,
            alpha};
}

// The look that all the pictures the game draws share: warm golds and oranges on deep blues,
// a dark ink outline round coloured things, a soft shadow under them and a sheen on top, and
// plain white glyphs for icons that images tint.
class PictureStyle {
public:
    static constexpr Color kInk = hexColor(0x101b33);
    static constexpr Color kShadow = hexColor(0x0a1224, 0.45f);
    static constexpr Color kWhite = hexColor(0xffffff);
    static constexpr Color kCream = UiPalette::kCream;
    static constexpr Color kSun = UiPalette::kSun;
    static constexpr Color kAmber = UiPalette::kAmber;
    static constexpr Color kEmber = UiPalette::kEmber;
    static constexpr Color kNight = UiPalette::kNight;
    static constexpr Color kDeepBlue = UiPalette::kDeepBlue;
    static constexpr Color kSteel = UiPalette::kSteel;
    static constexpr Color kGoldLight = hexColor(0xffe58f);
    static constexpr Color kGold = hexColor(0xffc43d);
    static constexpr Color kGoldDark = hexColor(0xd98b17);
    static constexpr Color kBurnt = hexColor(0xb8491c);
    static constexpr Color kRed = hexColor(0xe04a3a);
    static constexpr Color kDarkRed = hexColor(0x9e2f26);
    static constexpr Color kGreen = hexColor(0x5cc46a);
    static constexpr Color kDarkGreen = hexColor(0x2e8745);
    static constexpr Color kBlue = hexColor(0x2f4f80);
    static constexpr Color kBlueDark = hexColor(0x172a4b);
    static constexpr Color kSilver = hexColor(0xdce3ec);
    static constexpr Color kGrey = hexColor(0x8b99ad);
    static constexpr Color kGlass = hexColor(0x9fd3f0);

    // The colours of a raised face: its light top, its bottom and the darker lip under it.
    struct Face {
        Color top, bottom, lip;
    };
    static constexpr Face kAmberFace{hexColor(0xffc24a), hexColor(0xf58a1f), hexColor(0xc4521d)};
    static constexpr Face kBlueFace{hexColor(0x5f86bf), hexColor(0x30548a), hexColor(0x1a3052)};
    static constexpr Face kSlateFace{hexColor(0x55667f), hexColor(0x3a4a62), hexColor(0x222e40)};
    static constexpr Face kSunFace{hexColor(0xfff1b8), hexColor(0xffc94f), hexColor(0xe0801c)};

    // The colour darker (below 1) or lighter (above 1), its opacity kept.
    static constexpr Color shaded(Color c, float factor) {
        return {c.r * factor, c.g * factor, c.b * factor, c.a};
    }

    static void dropShadow(PictureCanvas& canvas, const PictureShape& shape, float drop = 3,
                           float softness = 3);
    // A light veil over the shape between two heights, strongest at the top.
    static void sheen(PictureCanvas& canvas, const PictureShape& shape, float top, float bottom,
                      float strength = 0.45f);
    // A face standing `depth` above its lip, with shadow, outline, lip, light and a sheen of
    // the given strength.
    static void raised(PictureCanvas& canvas, const PictureShape& face, float depth, const Face& colours,
                       float outline = 2.5f, float shine = 0.45f);
    // A white shape with a soft shadow below it: the icons that an image's colour tints.
    static void glyph(PictureCanvas& canvas, const PictureShape& shape);
    // A four-pointed twinkle.
    static void sparkle(PictureCanvas& canvas, Vec2 centre, float size, Color color = kWhite);
    // Arrow heads and other pointers: a rounded triangle pointing along `direction`.
    static PictureShape pointer(Vec2 tip, Vec2 direction, float length, float width, float rounding = 2);
};

} // namespace rd
