/*
 * Draws the backgrounds of buttons, panels, level tiles and reward days as vector shapes. The
 * table at the end pairs each picture's name and size with a draw function, and looks that share a
 * form go through one helper that takes the colours. Layers are painted from back to front: glow
 * or shadow, then the body, then lines, gloss and marks. The tile, card and badge positions are
 * shared constants, so that the looks of one control line up when one replaces another.
 */
#include "game/content/pictures/FacePictures.h"

#include "content/PicturesVersion.h"
#include "platform/ui/PictureStyle.h"
#include "platform/ui/SpriteLibrary.h"

namespace rd {
namespace {

using S = PictureShape;
using P = PicturePaint;
using Style = PictureStyle;

// Buttons are drawn at two picture pixels a canvas unit so that they stay crisp on large screens.
constexpr float kSharp = 2;

// The canvas is 128 by 56 units and the box ends at y 43, which leaves 13 units below it for what
// Style::raised adds there.
void wideButton(PictureCanvas& c, const Style::Face& face) {
    Style::raised(c, S::box({6, 5}, {122, 43}, 18), 5, face);
}

void roundButton(PictureCanvas& c) {
    Style::raised(c, S::circle({50, 46}, 40), 5, Style::kAmberFace, 3);
}

void dialogPanel(PictureCanvas& c) {
    const S outer = S::box({4, 4}, {124, 120}, 24);
    c.blur(outer.moved({0, 4}), 5, Style::kShadow);
    c.fill(outer, Style::kInk);
    // Shrinking the body by 2.5 leaves that much of the ink fill visible as the border.
    const S body = outer.grown(-2.5f);
    c.fill(body, P::vertical(6, 118, Style::kBlue, Style::kDeepBlue));
    Style::sheen(c, body.grown(-1.5f), 6, 30, 0.16f);
    c.stroke(outer.grown(-8), 1.6f, hexColor(0xffd166, 0.55f));
}

void ribbon(PictureCanvas& c) {
    const S tail = S::polygon({{36, 17}, {7, 17}, {17, 32.5f}, {7, 48}, {36, 48}});
    // x 80 is the middle of the 160-unit canvas, so the tail's tip at 7 reappears at 153. The
    // body's ends, 26 and 134, are placed evenly around the same line by hand; a new width has to
    // move both.
    const S tails = tail | tail.mirrored(80);
    // The fold begins at y 38, two units above the body's lower edge. The body is painted later
    // and covers that strip, so the two join without a gap.
    const S fold = S::polygon({{26, 38}, {36, 38}, {36, 48}}).withMirror(80);
    const S body = S::box({26, 5}, {134, 40}, 6);
    Style::dropShadow(c, (tails | body).grown(2.5f), 2, 2.5f);
    c.fill((tails | body).grown(2.5f), Style::kInk);
    c.fill(tails, P::vertical(17, 48, hexColor(0xd9601f), Style::kBurnt));
    c.fill(fold, hexColor(0x7c2c10));
    c.fill(body, P::vertical(5, 40, hexColor(0xff9a45), hexColor(0xe65c1e)));
    Style::sheen(c, body.grown(-2.5f), 5, 21, 0.4f);
}

// The tile of a level button; the lip and any glow stay inside the picture.
const S kLevelTile = S::box({12, 10}, {88, 82}, 17);

void levelNormal(PictureCanvas& c) {
    Style::raised(c, kLevelTile, 6, Style::kAmberFace, 3);
}

void levelCurrent(PictureCanvas& c) {
    // The glow goes first so that the tile covers its middle and leaves a halo. Before the blur it
    // spans x 7 to 93.
    c.blur(kLevelTile.moved({0, 3}).grown(5), 6, hexColor(0xffe08a, 0.95f));
    Style::raised(c, kLevelTile, 6, Style::kSunFace, 3);
    c.stroke(kLevelTile.grown(-3.5f), 2, hexColor(0xffffff, 0.85f));
    Style::sparkle(c, {80, 18}, 8);
    Style::sparkle(c, {20, 74}, 5);
}

// The lock is laid out around (0, 0) for a size of 100, and `at` scales and moves each point. At
// size 50 around (50, 46) the body spans x 35 to 65 and y 44 to 65. Radii and widths need the
// factor k as well.
void padlock(PictureCanvas& c, Vec2 centre, float size, Color light, Color dark, Color hole) {
    const float k = size / 100;
    auto at = [&](float x, float y) { return centre + Vec2(x, y) * k; };
    const S shackle = S::arc(at(0, -8), 17 * k, 9 * k, 180, 360) |
                      S::capsule(at(-17, -8), at(-17, 2), 4.5f * k) |
                      S::capsule(at(17, -8), at(17, 2), 4.5f * k);
    const S body = S::box(at(-30, -4), at(30, 38), 10 * k);
    const S keyhole =
        S::circle(at(0, 12), 6.5f * k) | S::polygon({at(-4, 13), at(4, 13), at(7, 28), at(-7, 28)});
    c.fill(shackle, dark);
    // Painted after the shackle so that it hides the ends of the shackle's legs.
    c.fill(body, P::vertical(centre.y - 4 * k, centre.y + 38 * k, light, dark));
    c.fill(keyhole, hole);
}

void levelLocked(PictureCanvas& c) {
    Style::raised(c, kLevelTile, 6, Style::kSlateFace, 3);
    padlock(c, {50, 46}, 50, hexColor(0xc9d3e0), hexColor(0x8593a8), hexColor(0x2b3a52));
}

// Day tiles: a card with a band at the top for the day's name and room below for the reward.
const S kDayCard = S::box({8, 8}, {92, 110}, 14);
// Larger than the card on three sides, so that in the cut with kDayCard the card's rounded corners
// shape the band and only the lower edge at y 32 is the band's own.
const S kDayBand = S::box({-10, -10}, {110, 32});

void dayCard(PictureCanvas& c, const Style::Face& face, Color band) {
    Style::raised(c, kDayCard, 6, face, 3, 0);
    c.fill(kDayCard & kDayBand, band);
    c.fill(S::box({8, 31}, {92, 33}) & kDayCard, hexColor(0x000000, 0.18f));
    // The gloss comes last so that it lies over the band too.
    Style::sheen(c, kDayCard.grown(-3), 8, 30, 0.35f);
}

// A day tile is 100 units across and 125 high; its badge sits at the lower right of the prize's
// picture, above the prize's label.
const Vec2 kDayBadge{FacePictures::kDayBadgeX * 100, FacePictures::kDayBadgeY * 125};
// The badge's centre works out at (84, 84) and its radius at 14, so it reaches x 98 and hangs 6
// units over the card's right edge at 92.
constexpr float kDayBadgeRadius = FacePictures::kDayBadgeRadius * 100;

void badge(PictureCanvas& c, Color top, Color bottom) {
    Style::dropShadow(c, S::circle(kDayBadge, kDayBadgeRadius), 1.5f, 2);
    c.fill(S::circle(kDayBadge, kDayBadgeRadius), Style::kInk);
    // The smaller circle leaves an ink ring 2.5 wide.
    c.fill(S::circle(kDayBadge, kDayBadgeRadius - 2.5f),
           P::vertical(kDayBadge.y - 12, kDayBadge.y + 12, top, bottom));
}

void dayClaimable(PictureCanvas& c) {
    c.blur(kDayCard.moved({0, 3}).grown(4), 5, hexColor(0xffe08a, 0.95f));
    dayCard(c, Style::kSunFace, hexColor(0xf3722c));
    c.stroke(kDayCard.grown(-3.5f), 2, hexColor(0xffffff, 0.8f));
    Style::sparkle(c, {82, 44}, 6);
    Style::sparkle(c, {18, 96}, 4.5f);
}

void dayClaimed(PictureCanvas& c) {
    dayCard(c, Style::kSlateFace, hexColor(0x263448));
    const Vec2 centre = kDayBadge;
    badge(c, Style::kGreen, Style::kDarkGreen);
    c.fill(S::path({centre + Vec2(-6, 0), centre + Vec2(-2, 5), centre + Vec2(6, -5)}, 2.4f), Style::kWhite);
}

void dayWaiting(PictureCanvas& c) {
    dayCard(c, Style::kBlueFace, hexColor(0x1f3a63));
    const Vec2 centre = kDayBadge;
    badge(c, Style::kWhite, Style::kCream);
    c.fill(S::capsule(centre, centre + Vec2(0, -7), 1.6f), Style::kInk);
    c.fill(S::capsule(centre, centre + Vec2(5, 2), 1.6f), Style::kInk);
    c.fill(S::circle(centre, 2), Style::kEmber);
}

} // namespace

// After the name come the width and height in pixels, then the canvas width in units. A day tile's
// 192 by 240 pixels on 100 units give the height of 125 that kDayBadge counts on. wideButton is
// wrapped in lambdas because a draw function receives just the canvas.
std::vector<BuiltInPicture> FacePictures::list() {
    return {
        {"button_primary",
         256,
         112,
         128,
         {26, 30, 26, 24},
         kSharp,
         [](PictureCanvas& c) { wideButton(c, Style::kAmberFace); }},
        {"button_secondary",
         256,
         112,
         128,
         {26, 30, 26, 24},
         kSharp,
         [](PictureCanvas& c) { wideButton(c, Style::kBlueFace); }},
        {"button_round", 192, 192, 100, {}, 1, roundButton},
        {"panel_dialog", 256, 256, 128, {36, 40, 36, 36}, kSharp, dialogPanel},
        {"panel_ribbon", 320, 112, 160, {42, 20, 42, 20}, kSharp, ribbon},
        {"level_normal", 192, 192, 100, {}, 1, levelNormal},
        {"level_locked", 192, 192, 100, {}, 1, levelLocked},
        {"level_current", 192, 192, 100, {}, 1, levelCurrent},
        {"day_claimable", 192, 240, 100, {}, 1, dayClaimable},
        {"day_claimed", 192, 240, 100, {}, 1, dayClaimed},
        {"day_waiting", 192, 240, 100, {}, 1, dayWaiting},
    };
}

namespace {

[[maybe_unused]] const bool registered =
    SpriteLibrary::addPictures(SpriteLibrary::kFacePlace, FacePictures::list, RAILDRIVE_PICTURES_VERSION);

} // namespace

} // namespace rd
