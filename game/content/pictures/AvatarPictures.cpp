/*
 * Draws each avatar from filled shapes, using one table row of colours and choices per driver. The
 * list gives out one draw callback per row, which paints the driver in layers from back to front:
 * badge, rear hair, body, head, front hair, features, cap and a last gloss. Later layers hide the
 * edges of earlier ones, so the order is part of the drawing. Coordinates run from 0 to 100 with y
 * growing downwards. While the driver is drawn the canvas is shifted up, so shapes cut to the
 * badge there use the shifted copy of it.
 */
#include "game/content/pictures/AvatarPictures.h"

#include "content/PicturesVersion.h"
#include "platform/core/Format.h"
#include "platform/ui/PictureStyle.h"
#include "platform/ui/SpriteLibrary.h"

namespace rd {
namespace {

using S = PictureShape;
using P = PicturePaint;
using Style = PictureStyle;

enum class Cap { Stripes, Conductor, Baseball, Beanie };
enum class Hair { Short, Long, Ponytail, Bob };
enum class Clothes { Overalls, Uniform, Shirt, Vest, Blouse, Jacket };

// The rows in drivers() fill these fields by position. Seven of them are Colors, so two swapped
// values still compile and show up only in the picture.
struct Driver {
    Color background;
    Color skin;
    Color hair;
    Hair hairStyle;
    Cap cap;
    Color capColour;
    Color capTrim;
    Clothes clothes;
    // Clothes::Vest uses this for the shirt between the vest's edges and paints the vest itself in
    // accent. Clothes::Shirt does not read accent.
    Color clothesColour;
    Color accent; // neckerchief, tie, buttons or stripes
    bool moustache = false;
    bool beard = false;
    bool glasses = false;
};

// The face's layout, shared by every driver so that they sit alike in their badges.
constexpr Vec2 kFace{50, 52};
// The face spans x 31.5 to 68.5 and y 31 to 73. Caps, hair and features have fixed coordinates
// fitted to that, so new radii mean moving them too.
constexpr Vec2 kFaceRadii{18.5f, 21};
const S kBadge = S::circle({50, 50}, 45);
// The driver is drawn raised by this much, so that the face's middle, between the eyes and the
// nose, is the middle of the picture; `kInBadge` is the badge where the driver is drawn.
constexpr Vec2 kLift{0, -5};
// Taking the lift away cancels it: this circle's centre is at y 55, and the offset of -5 brings it
// back to 50, exactly over kBadge. In the driver's coordinates the badge therefore ends at y 100.
const S kInBadge = kBadge.moved(-kLift);

void background(PictureCanvas& c, const Driver& d) {
    const S rim = S::circle({50, 50}, 47.5f);
    // The ink reaches 48.5 units from the centre, leaving 1.5 free at the picture's edge. The
    // badge then covers all but the outer 2.5 units of the gold.
    c.fill(rim.grown(1), Style::kInk);
    c.fill(rim, P::vertical(2, 98, Style::kSun, Style::kAmber));
    c.fill(kBadge,
           P::radial({40, 34}, 60, Style::shaded(d.background, 1.15f), Style::shaded(d.background, 0.8f)));
    // A few soft rings behind the head, like a spotlight.
    c.fill(S::circle({50, 48}, 34) & kBadge, hexColor(0xffffff, 0.10f));
}

// Paints the hair that the body and head then partly cover, so it shows where it sticks out beyond
// them. Hair::Short needs nothing here; its hair comes from hairFront.
void hairBehind(PictureCanvas& c, const Driver& d) {
    const P paint = P::vertical(30, 90, d.hair, Style::shaded(d.hair, 0.8f));
    if (d.hairStyle == Hair::Long) {
        c.fill(S::smooth({{30, 40}, {50, 30}, {70, 40}, {74, 70}, {70, 84}, {30, 84}, {26, 70}}, 8).grown(1) &
                   kInBadge,
               paint);
    } else if (d.hairStyle == Hair::Bob) {
        c.fill(S::smooth({{29, 40}, {50, 28}, {71, 40}, {73, 66}, {64, 72}, {36, 72}, {27, 66}}, 8), paint);
    } else if (d.hairStyle == Hair::Ponytail) {
        // The ponytail starts at x 64, inside the face's edge, so that the head hides the join.
        c.fill(S::smooth({{64, 44}, {78, 50}, {82, 66}, {76, 78}, {70, 64}, {66, 52}}, 8).grown(0.5f), paint);
    }
}

void body(PictureCanvas& c, const Driver& d) {
    const S neck = S::box({43, 62}, {57, 82}, 4);
    c.fill(neck, Style::shaded(d.skin, 0.86f));
    // The shape runs down to y 110, past the badge's end at 100, so that the rim and not the
    // shape's own bottom cuts it off.
    const S torso =
        S::smooth({{24, 84}, {34, 77}, {50, 75}, {66, 77}, {76, 84}, {86, 110}, {14, 110}}, 8) & kInBadge;
    const P cloth = P::vertical(76, 100, d.clothesColour, Style::shaded(d.clothesColour, 0.78f));
    // Growing the torso pushes it over the badge's edge again, hence the second cut. The ink shows
    // along the shoulders but not along the rim.
    c.fill(torso.grown(1.2f) & kInBadge, Style::kInk);
    c.fill(torso, cloth);
    const S collarGap = S::polygon({{42, 76}, {58, 76}, {50, 88}});
    switch (d.clothes) {
    case Clothes::Overalls:
        // A shirt under the bib, the bib and its straps, a neckerchief at the throat.
        c.fill(torso - S::box({34, 84}, {66, 120}, 3),
               P::vertical(76, 100, hexColor(0xe9e3d6), hexColor(0xc9c2b2)));
        c.fill(S::box({34, 86}, {66, 120}, 3) & torso, cloth);
        c.fill((S::capsule({36, 86}, {32, 78}, 2.5f) | S::capsule({64, 86}, {68, 78}, 2.5f)) & torso, cloth);
        c.fill(S::circle({39, 89}, 1.6f) | S::circle({61, 89}, 1.6f), Style::kSun);
        c.fill(S::polygon({{40, 76}, {60, 76}, {50, 89}}).grown(1), d.accent);
        break;
    case Clothes::Uniform:
    case Clothes::Jacket:
        c.fill(collarGap.grown(0.5f), hexColor(0xf4f1ea));
        c.fill(S::polygon({{47, 77}, {53, 77}, {51.5f, 90}, {48.5f, 90}}) & torso, d.accent);
        // The left lapel is written out and withMirror(50) adds the right one, so x 34 also gives
        // 66. Both go over the tie and the shirt front and narrow what shows of them.
        c.fill(S::polygon({{34, 78}, {44, 76}, {50, 92}}).withMirror(50) & torso,
               Style::shaded(d.clothesColour, 1.2f));
        c.fill((S::circle({50, 95}, 1.6f) | S::circle({50, 101}, 1.6f)) & torso,
               d.clothes == Clothes::Uniform ? Style::kSun : d.accent);
        break;
    case Clothes::Shirt:
        c.fill(S::polygon({{40, 76}, {50, 84}, {44, 88}}).withMirror(50),
               Style::shaded(d.clothesColour, 1.2f));
        c.fill((S::circle({50, 90}, 1.3f) | S::circle({50, 95}, 1.3f)) & torso, hexColor(0xffffff, 0.8f));
        break;
    case Clothes::Vest:
        // The same shade as the neck, 0.86 of the skin, so that the open collar continues it.
        c.fill(collarGap, Style::shaded(d.skin, 0.86f));
        // Leaves x 42 to 58 in the clothesColour already painted. The silver band is cut by the
        // same box so that it does not cross the shirt.
        c.fill((torso - S::box({42, 70}, {58, 120})), d.accent);
        c.fill((torso & S::box({0, 92}, {100, 96})) - S::box({42, 70}, {58, 120}), Style::kSilver);
        break;
    case Clothes::Blouse:
        c.fill(S::polygon({{40, 76}, {50, 86}, {44, 90}}).withMirror(50), hexColor(0xffffff));
        c.fill(S::polygon({{48, 84}, {52, 84}, {54, 100}, {50, 104}, {46, 100}}) & torso, d.accent);
        c.fill(S::circle({50, 84}, 2.4f), d.accent);
        break;
    }
}

// Face and ears share one ink outline, so no line appears where they meet. The ears are centred on
// the face's edge, and the face is painted over their inner halves.
void head(PictureCanvas& c, const Driver& d) {
    const S ears = S::circle({kFace.x - kFaceRadii.x, 55}, 4.8f).withMirror(50);
    const S face = S::ellipse(kFace, kFaceRadii);
    c.fill((ears | face).grown(1.2f), Style::kInk);
    c.fill(ears, Style::shaded(d.skin, 0.9f));
    c.fill(S::circle({kFace.x - kFaceRadii.x, 55}, 2).withMirror(50), Style::shaded(d.skin, 0.75f));
    c.fill(face, P::vertical(32, 74, d.skin, Style::shaded(d.skin, 0.9f)));
}

// Has to follow head, whose skin would cover this hair, and come before cap, which hides the
// straight top of the forehead strip at y 36.
void hairFront(PictureCanvas& c, const Driver& d) {
    const P paint = P::vertical(30, 60, d.hair, Style::shaded(d.hair, 0.85f));
    const S face = S::ellipse(kFace, kFaceRadii);
    // Sideburns and the hair over the forehead that shows under the cap.
    S front =
        (S::capsule({33, 40}, {33, 52}, 3.2f).withMirror(50) | S::box({30, 36}, {70, 44})) & face.grown(1);
    // These styles add a fringe. Its cut is wider than the head's outline (1.5 against 1.2), so
    // the fringe covers that ink.
    if (d.hairStyle == Hair::Long || d.hairStyle == Hair::Bob)
        front =
            front | (S::smooth({{31, 38}, {50, 34}, {69, 38}, {68, 50}, {58, 44}, {44, 46}, {33, 52}}, 8) &
                     face.grown(1.5f));
    c.fill(front, paint);
}

void features(PictureCanvas& c, const Driver& d) {
    const Color brow = Style::shaded(d.hair, 0.75f);
    // The eyes land at x 42.5 and 57.5. The brows' x offsets are multiplied by side and so mirror
    // each other; the highlights' are not, so both eyes catch the light from the same direction.
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 eye{50 + side * 7.5f, 54};
        c.fill(S::ellipse(eye, {2.5f, 3.1f}), Style::kInk);
        c.fill(S::circle(eye + Vec2(0.9f, -1.2f), 0.95f), Style::kWhite);
        c.fill(S::curve(eye + Vec2(-3.6f * side, -5), eye + Vec2(0, -7.2f), eye + Vec2(3.4f * side, -5.6f),
                        1.05f),
               brow);
        c.fill(S::circle({50 + side * 12, 62}, 3.6f), hexColor(0xff6b6b, 0.28f));
    }
    if (d.beard) {
        // What is left is a crescent along the jaw. At the chin it runs from y 63.5, where the
        // inner ellipse ends, to 74.2, the grown face's edge; the box removes everything above y
        // 54.
        const S jaw = S::ellipse(kFace, kFaceRadii).grown(1.2f) - S::ellipse({50, 51}, {16.5f, 12.5f}) -
                      S::box({0, 0}, {100, 54});
        c.fill(jaw, P::vertical(58, 74, d.hair, Style::shaded(d.hair, 0.82f)));
    }
    c.fill(S::ellipse({50, 60}, {2.3f, 1.6f}), Style::shaded(d.skin, 0.82f));
    // Angles turn clockwise from the right because y points down, so 35 to 145 is the lower part
    // of the circle, a smile. Over a beard it takes a dark hair tone instead of a skin tone.
    c.fill(S::arc({50, 61.5f}, 6.5f, 1.7f, 35, 145),
           d.beard ? Style::shaded(d.hair, 0.45f) : Style::shaded(d.skin, 0.45f));
    // A beard brings a moustache with it even when the moustache flag is false.
    if (d.moustache || d.beard)
        c.fill(
            S::smooth({{50, 63}, {57, 62}, {61, 65}, {55, 66}, {50, 64.5f}, {45, 66}, {39, 65}, {43, 62}}, 6),
            d.beard ? Style::shaded(d.hair, 0.92f) : d.hair);
    if (d.glasses) {
        for (const float side : {-1.0f, 1.0f})
            c.stroke(S::box({50 + side * 8 - 5, 50}, {50 + side * 8 + 5, 58.5f}, 3), 1.4f, Style::kInk);
        // The bridge fills the gap between the frames, whose inner edges are at x 47 and 53.
        c.fill(S::arc({50, 54}, 2.6f, 1.3f, 200, 340), Style::kInk);
        c.fill(S::box({56, 51}, {60, 53}, 1), hexColor(0xffffff, 0.5f));
    }
}

void stripedCap(PictureCanvas& c, const Driver& d) {
    const S crown = S::smooth({{29, 44}, {30, 30}, {40, 22}, {60, 22}, {70, 30}, {71, 44}}, 8);
    // The box removes the ellipse above y 44 and leaves a lip from there to 50.5, the limits that
    // the visor's gradient uses below.
    const S visor = S::ellipse({50, 45}, {24, 5.5f}) - S::box({0, 0}, {100, 44});
    c.fill((crown | visor).grown(1.2f), Style::kInk);
    c.fill(crown, d.capColour);
    // Ten stripes start at x 26, 31 and so on to 71, each 2 wide with 3 between them. They are
    // plain tall boxes; the cut with the crown gives them their ends.
    for (float x = 26; x < 76; x += 5)
        c.fill(S::box({x, 0}, {x + 2, 60}) & crown, d.capTrim);
    c.fill(crown & S::box({0, 0}, {100, 31}), hexColor(0x000000, 0.10f));
    Style::sheen(c, crown.grown(-1.5f), 22, 34, 0.35f);
    c.fill(visor,
           P::vertical(44, 50.5f, Style::shaded(d.capColour, 0.8f), Style::shaded(d.capColour, 0.55f)));
}

// The parts overlap so that no gap opens: the top ends at y 34 and the band begins at 32, the band
// ends at 43 and the visor begins at 42. The visor stays dark whatever capColour is.
void conductorCap(PictureCanvas& c, const Driver& d) {
    const S top = S::smooth({{24, 28}, {34, 19}, {66, 19}, {76, 28}, {70, 34}, {30, 34}}, 6);
    const S band = S::box({31, 32}, {69, 43}, 2);
    const S visor = S::ellipse({50, 43}, {22, 6}) - S::box({0, 0}, {100, 42});
    c.fill((top | band | visor).grown(1.2f), Style::kInk);
    c.fill(top, P::vertical(19, 34, Style::shaded(d.capColour, 1.25f), d.capColour));
    c.fill(band, Style::shaded(d.capColour, 0.7f));
    c.fill(S::box({31, 35.5f}, {69, 37.5f}), d.capTrim);
    c.fill(S::ellipse({50, 29}, {4.5f, 4}).grown(0.8f), Style::kInk);
    c.fill(S::ellipse({50, 29}, {4.5f, 4}), P::vertical(25, 33, Style::kGoldLight, Style::kGold));
    Style::sheen(c, top.grown(-1.5f), 19, 28, 0.35f);
    c.fill(visor, P::vertical(42, 49, hexColor(0x2b3345), hexColor(0x0d1220)));
    c.fill(S::ellipse({44, 44.5f}, {7, 1}), hexColor(0xffffff, 0.35f));
}

void baseballCap(PictureCanvas& c, const Driver& d) {
    const S crown = S::smooth({{30, 44}, {31, 30}, {41, 21}, {59, 21}, {69, 30}, {70, 44}}, 8);
    const S visor = S::smooth({{27, 43}, {50, 40}, {73, 43}, {70, 50}, {50, 48}, {30, 50}}, 6);
    c.fill((crown | visor).grown(1.2f), Style::kInk);
    c.fill(crown, P::vertical(21, 44, Style::shaded(d.capColour, 1.15f), d.capColour));
    c.fill(S::box({41, 24}, {59, 44}) & crown, d.capTrim);
    c.fill(S::capsule({50, 22}, {50, 43}, 0.5f) & crown, hexColor(0x000000, 0.2f));
    c.fill(S::circle({50, 21.5f}, 2.3f), Style::shaded(d.capColour, 0.8f));
    Style::sheen(c, crown.grown(-1.5f), 21, 32, 0.35f);
    c.fill(visor, P::vertical(40, 50, Style::shaded(d.capColour, 0.9f), Style::shaded(d.capColour, 0.6f)));
}

void beanie(PictureCanvas& c, const Driver& d) {
    const S dome = S::smooth({{30, 42}, {31, 28}, {42, 19}, {58, 19}, {69, 28}, {70, 42}}, 8);
    const S cuff = S::box({28, 36}, {72, 46}, 4);
    // With its ink the pompom reaches up to y 8.8, which the lift turns into 3.8. Caps are not cut
    // to the badge, so this one overlaps the gold rim; anything above y 5 here would leave the
    // picture.
    const S pompom = S::circle({50, 16}, 6);
    c.fill((dome | cuff | pompom).grown(1.2f), Style::kInk);
    c.fill(pompom, P::vertical(10, 22, hexColor(0xffffff), Style::kCream));
    c.fill(dome, P::vertical(19, 42, Style::shaded(d.capColour, 1.15f), d.capColour));
    for (float x = 34; x < 70; x += 6)
        c.fill(S::box({x, 20}, {x + 1.2f, 40}) & dome, hexColor(0x000000, 0.12f));
    c.fill(cuff, Style::shaded(d.capColour, 0.8f));
    for (float x = 31; x < 72; x += 4)
        c.fill(S::box({x, 37}, {x + 1.4f, 45}) & cuff, hexColor(0x000000, 0.15f));
    Style::sheen(c, dome.grown(-1.5f), 19, 30, 0.35f);
}

// There is no default branch, so a new Cap value leaves the head without a cap until it gets a
// case.
void cap(PictureCanvas& c, const Driver& d) {
    switch (d.cap) {
    case Cap::Stripes:
        stripedCap(c, d);
        break;
    case Cap::Conductor:
        conductorCap(c, d);
        break;
    case Cap::Baseball:
        baseballCap(c, d);
        break;
    case Cap::Beanie:
        beanie(c, d);
        break;
    }
}

void drawDriver(PictureCanvas& c, const Driver& d) {
    background(c, d);
    c.setOffset(kLift);
    hairBehind(c, d);
    body(c, d);
    head(c, d);
    hairFront(c, d);
    features(c, d);
    cap(c, d);
    // The gloss is laid out in unshifted coordinates; with the lift still set it would sit 5 units
    // too high on the badge.
    c.setOffset({0, 0});
    Style::sheen(c, kBadge.grown(-2), 5, 40, 0.12f);
}

// A row's position is the number in its picture's name, so inserting or reordering rows gives
// existing names other drivers. The list is built on the first call and so does not depend on the
// order in which file-level objects are initialised.
const std::vector<Driver>& drivers() {
    static const std::vector<Driver> list{
        {hexColor(0xf8961e), hexColor(0xf7d0ad), hexColor(0x6b3e22), Hair::Short, Cap::Stripes,
         hexColor(0x2f4f80), hexColor(0xe8eef6), Clothes::Overalls, hexColor(0x3d6fb0), hexColor(0xe04a3a)},
        {hexColor(0x3aa6a0), hexColor(0x7a4a2c), hexColor(0x231a14), Hair::Short, Cap::Conductor,
         hexColor(0x1d3557), Style::kGold, Clothes::Uniform, hexColor(0x22406b), hexColor(0x1d3557)},
        {hexColor(0xffd166), hexColor(0xe8b48a), hexColor(0xc0562b), Hair::Ponytail, Cap::Baseball,
         hexColor(0xf3722c), hexColor(0xfff4e0), Clothes::Shirt, hexColor(0x3fa66a), hexColor(0xffffff)},
        {hexColor(0x5b8fd1), hexColor(0xc98a5a), hexColor(0x2a1f1a), Hair::Short, Cap::Beanie,
         hexColor(0xd9412f), hexColor(0xffffff), Clothes::Vest, hexColor(0x5b6b80), hexColor(0xff8c1a), true},
        {hexColor(0xe56b6f), hexColor(0xf2c6a4), hexColor(0xe6b85c), Hair::Bob, Cap::Conductor,
         hexColor(0xb8322a), Style::kGold, Clothes::Blouse, hexColor(0xf4f1ea), hexColor(0xb8322a), false,
         false, true},
        {hexColor(0x8cc152), hexColor(0xa86b3c), hexColor(0xd0d0d0), Hair::Short, Cap::Stripes,
         hexColor(0x7a4a2c), hexColor(0xf1e4c8), Clothes::Jacket, hexColor(0x8a5a36), hexColor(0xffc43d),
         false, true},
    };
    return list;
}

} // namespace

std::vector<BuiltInPicture> AvatarPictures::list() {
    std::vector<BuiltInPicture> pictures;
    for (std::size_t i = 0; i < drivers().size(); ++i)
        pictures.push_back({format("avatar_{}", i), 256, 256, 100, {}, 1, [i](PictureCanvas& c) {
                                drawDriver(c, drivers()[i]);
                            }});
    return pictures;
}

namespace {

// Initialising this constant is what makes the call; its value is not read.
[[maybe_unused]] const bool registered =
    SpriteLibrary::addPictures(SpriteLibrary::kAvatarPlace, AvatarPictures::list, RAILDRIVE_PICTURES_VERSION);

} // namespace

} // namespace rd
