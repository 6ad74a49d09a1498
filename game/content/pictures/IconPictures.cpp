/*
 * Draws the icons in two ways. The plain ones are functions that return a single shape, built by
 * joining and cutting simpler ones, which Style::glyph then paints when the picture is drawn. The
 * coloured ones paint themselves in layers from back to front, mostly a shadow, an ink outline,
 * the coloured parts and a gloss. Both kinds use a canvas of 100 by 100 units with y growing
 * downwards, so angles turn clockwise from the right, and both end up as entries of one list that
 * is registered at start.
 */
#include "game/content/pictures/IconPictures.h"

#include "content/PicturesVersion.h"
#include "platform/ui/PictureStyle.h"
#include "platform/ui/SpriteLibrary.h"

#include <cmath>

namespace rd {
namespace {

using S = PictureShape;
using P = PicturePaint;
using Style = PictureStyle;

S speaker() {
    return S::polygon({{20, 40}, {34, 40}, {52, 24}, {52, 76}, {34, 60}, {20, 60}}).grown(3);
}

S play() {
    return S::polygon({{38, 29}, {73, 50}, {38, 71}}).grown(6);
}

S pause() {
    return S::box({28, 24}, {44, 76}, 5) | S::box({56, 24}, {72, 76}, 5);
}

S gear() {
    const Vec2 c{50, 50};
    // The tooth reaches from 38 units off the centre in to 20. That is inside the wheel's radius
    // of 28, so every turned copy joins the wheel, and outside the hole's 12, so none is cut by
    // it.
    S teeth = S::box({43, 12}, {57, 30}, 3);
    S wheel = S::circle(c, 28);
    for (int i = 0; i < 8; ++i)
        wheel = wheel | teeth.turned(45.0f * float(i), c);
    return wheel - S::circle(c, 12);
}

S home() {
    const S roof = S::path({{16, 50}, {50, 20}, {84, 50}}, 7);
    const S walls = S::box({27, 46}, {73, 82}, 4) | S::polygon({{27, 48}, {50, 27}, {73, 48}});
    // Runs past the walls' lower edge at y 82, so that the cut opens at the bottom and leaves no
    // sill.
    const S door = S::box({43, 60}, {57, 90}, 3);
    const S chimney = S::box({63, 22}, {73, 42}, 2);
    return (roof | walls | chimney) - door;
}

// Angles are in degrees, and the band runs clockwise from `from` to `to`, where the head is added.
// The tangent is the direction of rising angle at that end.
S circularArrow(Vec2 centre, float radius, float thickness, float from, float to, float headSize) {
    const Vec2 end = S::onCircle(centre, radius, to);
    const float a = glm::radians(to);
    const Vec2 tangent{-std::sin(a), std::cos(a)};
    // The head's base sits across the end of the band, its tip along the way the band turns.
    return S::arc(centre, radius, thickness, from, to) |
           Style::pointer(end + tangent * headSize, tangent, headSize * 1.2f, headSize * 1.6f, 2);
}

S restart() {
    // The band ends at 285 degrees, near (56.7, 27.9), where the tangent is about (0.97, 0.26).
    // The head's tip lies 15 units further on, near (71.2, 31.8), inside the open part of the
    // circle.
    return circularArrow({50, 53}, 26, 11, 30, 285, 15);
}

S next() {
    return S::path({{38, 22}, {66, 50}, {38, 78}}, 9);
}

S back() {
    return S::capsule({30, 50}, {80, 50}, 7.5f) | S::path({{50, 24}, {24, 50}, {50, 76}}, 7.5f);
}

S horn() {
    const S bell = S::polygon({{34, 44}, {60, 30}, {60, 70}, {34, 56}}).grown(2.5f);
    const S mouth = S::ellipse({60, 50}, {5, 20});
    const S pipe = S::box({12, 44}, {38, 56}, 3);
    const S stand = S::box({19, 54}, {27, 74}, 2) | S::box({11, 70}, {35, 78}, 3);
    return bell | mouth | pipe | stand;
}

// Each arc is 7 wide, so the default step of 12 leaves gaps of 5. The first arc is drawn even when
// count is below 1.
S waves(Vec2 from, int count, float first = 14, float step = 12) {
    S w = S::arc(from, first, 7, -42, 42);
    for (int i = 1; i < count; ++i)
        w = w | S::arc(from, first + step * float(i), 7, -42, 42);
    return w;
}

S camera() {
    const S body = S::box({12, 32}, {88, 80}, 10) | S::box({34, 22}, {60, 38}, 5);
    // The order of the brackets matters: the hole of radius 17 is cut first and the lens of radius
    // 10 put back into it, leaving a clear ring 7 wide. Cutting after joining would remove the
    // lens as well.
    return ((body - S::circle({50, 56}, 17)) | S::circle({50, 56}, 10)) - S::circle({76, 43}, 4);
}

S brake() {
    const Vec2 c{50, 50};
    return S::ring(c, 22, 9) | S::arc(c, 37, 7, 140, 220) | S::arc(c, 37, 7, -40, 40) |
           S::capsule({50, 38}, {50, 52}, 4.5f) | S::circle({50, 62}, 5);
}

S soundOn() {
    // The first wave's inner edge is at x 60.5 and the speaker ends at 55, so the two stay apart.
    return speaker() | waves({50, 50}, 2);
}

S soundOff() {
    return speaker() | S::capsule({64, 38}, {86, 62}, 5) | S::capsule({86, 38}, {64, 62}, 5);
}

S music() {
    // Turned around the origin before it is moved, so that both notes get the same slant. The
    // right head sits 8 units higher than the left one, as the beam's right end does.
    const S head = S::ellipse({0, 0}, {12, 8.5f}).turned(-22, {0, 0});
    const S beam = S::polygon({{37, 18}, {85, 10}, {85, 24}, {37, 32}}).grown(0.5f);
    return head.moved({30, 72}) | head.moved({70, 64}) | S::box({37, 22}, {45, 72}) |
           S::box({77, 14}, {85, 64}) | beam;
}

S check() {
    return S::path({{22, 52}, {41, 71}, {78, 31}}, 8.5f);
}

S cross() {
    return S::capsule({27, 27}, {73, 73}, 8.5f) | S::capsule({73, 27}, {27, 73}, 8.5f);
}

S video() {
    const S screen = S::box({12, 20}, {88, 72}, 10);
    const S triangle = S::polygon({{43, 35}, {61, 46}, {43, 57}}).grown(2.5f);
    // The stand's neck begins at y 70, inside the screen, and ends at 82, inside the foot, so the
    // three parts join.
    return (screen - triangle) | S::capsule({38, 83}, {62, 83}, 4.5f) | S::box({46, 70}, {54, 82});
}

void drawTrophy(PictureCanvas& c) {
    const S cup = S::smooth({{24, 16}, {76, 16}, {74, 36}, {64, 54}, {50, 61}, {36, 54}, {26, 36}}, 8);
    const S handles = S::arc({25, 32}, 12, 6.5f, 95, 265) | S::arc({75, 32}, 12, 6.5f, -85, 85);
    const S stem = S::box({44, 56}, {56, 72}, 2) | S::box({36, 68}, {64, 75}, 2);
    const S base = S::box({28, 74}, {72, 88}, 4);
    const S whole = cup | handles | stem | base;
    Style::dropShadow(c, whole.grown(2.5f));
    c.fill(whole.grown(3), Style::kInk);
    // Painted before the cup and the base, which cover the inner ends of the handles and both ends
    // of the stem.
    c.fill(handles | stem, P::vertical(16, 75, Style::kGold, Style::kGoldDark));
    c.fill(cup, P::linear({34, 0}, {74, 0}, Style::kGoldLight, hexColor(0xf0a82a)));
    c.fill(base, P::vertical(74, 88, Style::kBurnt, hexColor(0x8a3414)));
    c.fill(S::box({40, 78}, {60, 84}, 1.5f), Style::kGoldLight);
    Style::sheen(c, cup.grown(-3), 16, 30, 0.5f);
    Style::sparkle(c, {44, 34}, 7);
}

// Has the same layout as padlock in FacePictures.cpp at size 100 around (50, 50); a change to one
// makes the two locks differ. Angles 180 to 360 are the upper half of the shackle, and its width
// of 9 matches legs of radius 4.5.
void drawLock(PictureCanvas& c) {
    const S shackle = S::arc({50, 42}, 17, 9, 180, 360) | S::capsule({33, 42}, {33, 52}, 4.5f) |
                      S::capsule({67, 42}, {67, 52}, 4.5f);
    const S body = S::box({20, 46}, {80, 88}, 10);
    const S keyhole = S::circle({50, 62}, 6.5f) | S::polygon({{46, 63}, {54, 63}, {57, 78}, {43, 78}});
    Style::dropShadow(c, (shackle | body).grown(2.5f));
    c.fill((shackle | body).grown(3), Style::kInk);
    c.fill(shackle, P::linear({30, 30}, {70, 50}, Style::kSilver, Style::kGrey));
    c.fill(body, P::vertical(46, 88, Style::kGold, Style::kGoldDark));
    Style::sheen(c, body.grown(-4), 46, 62, 0.5f);
    c.fill(keyhole, Style::kInk);
}

void drawStar(PictureCanvas& c) {
    const S star = S::star({50, 53}, 40, 18).grown(3);
    Style::dropShadow(c, star.grown(2.5f));
    c.fill(star.grown(3), Style::kInk);
    c.fill(star, P::vertical(12, 90, Style::kGoldLight, Style::kAmber));
    c.fill(S::star({50, 53}, 28, 12.5f).grown(2), P::vertical(25, 80, Style::kGoldLight, Style::kGold));
    Style::sheen(c, star.grown(-3), 10, 52, 0.4f);
}

void drawCoin(PictureCanvas& c) {
    const Vec2 centre{50, 47};
    // A copy of the face 6 units lower, which shows below it as the coin's thickness. Together
    // they span y 9 to 91, so the coin as a whole is centred although its face is not.
    const S edge = S::circle(centre + Vec2(0, 6), 38);
    const S face = S::circle(centre, 38);
    Style::dropShadow(c, (face | edge).grown(2.5f));
    c.fill((face | edge).grown(3), Style::kInk);
    c.fill(edge, Style::kGoldDark);
    c.fill(face, P::vertical(9, 85, Style::kGold, hexColor(0xf2a626)));
    c.stroke(S::circle(centre, 29), 3, Style::kGoldDark);
    c.fill(S::star(centre + Vec2(0, 2), 18, 8).grown(2),
           P::vertical(28, 68, Style::kGoldLight, Style::kGold));
    c.stroke(S::star(centre + Vec2(0, 2), 18, 8).grown(2), 1.5f, hexColor(0xd98b17, 0.8f));
    Style::sheen(c, face.grown(-5), 9, 40, 0.55f);
}

void drawClock(PictureCanvas& c) {
    const Vec2 centre{50, 50};
    const S bells = S::circle({27, 20}, 10.5f) | S::circle({73, 20}, 10.5f);
    const S rim = S::circle(centre, 36);
    const S feet = S::capsule({31, 77}, {26, 86}, 3.5f) | S::capsule({69, 77}, {74, 86}, 3.5f);
    Style::dropShadow(c, (rim | bells | feet).grown(2.5f));
    c.fill((rim | bells | feet).grown(3), Style::kInk);
    c.fill(bells | feet, P::vertical(12, 90, Style::kEmber, Style::kBurnt));
    c.fill(rim, P::vertical(14, 86, Style::kAmber, Style::kBurnt));
    // The ink disc is 2 units wider than the dial painted on it, which leaves a dark line inside
    // the rim.
    c.fill(S::circle(centre, 28.5f), Style::kInk);
    c.fill(S::circle(centre, 26.5f), P::vertical(24, 78, Style::kWhite, Style::kCream));
    for (int i = 0; i < 12; ++i) {
        const float angle = 30.0f * float(i);
        // Every third mark, at 0, 90, 180 and 270 degrees, is thicker and starts at radius 18.5
        // instead of 20.5. All of them end at 23, inside the dial's 26.5.
        const bool quarter = i % 3 == 0;
        c.fill(S::capsule(S::onCircle(centre, quarter ? 18.5f : 20.5f, angle), S::onCircle(centre, 23, angle),
                          quarter ? 2.2f : 1.3f),
               Style::kSteel);
    }
    // The long hand points straight up and the short one to the right and a little down, so the
    // clock reads about four.
    c.fill(S::capsule(centre, centre + Vec2(0, -17), 3), Style::kInk);
    c.fill(S::capsule(centre, centre + Vec2(11, 6), 3), Style::kInk);
    c.fill(S::circle(centre, 4.5f), Style::kEmber);
    Style::sheen(c, S::circle(centre, 25), 24, 46, 0.35f);
}

void drawHighlightRing(PictureCanvas& c) {
    const Vec2 centre{50, 50};
    // The blurred copy lies under the sharp ring as its glow. The ring covers radii 38 to 44 and
    // nothing fills its middle, so what it surrounds stays visible.
    c.blur(S::ring(centre, 41, 6), 6, hexColor(0xffd166, 0.8f));
    c.fill(S::ring(centre, 41, 6), P::vertical(6, 94, Style::kWhite, Style::kSun));
    c.stroke(S::circle(centre, 41), 1.2f, hexColor(0xffffff, 0.9f));
}

// Keeps the function rather than its shape, so the shape is built when the picture is drawn. A
// lambda passed here must capture nothing, or it will not convert to the function pointer.
BuiltInPicture glyph(const char* name, S (*shape)()) {
    return {name, 128, 128, 100, {}, 1, [shape](PictureCanvas& c) { Style::glyph(c, shape()); }};
}

BuiltInPicture coloured(const char* name, void (*draw)(PictureCanvas&)) {
    return {name, 128, 128, 100, {}, 1, draw};
}

} // namespace

std::vector<BuiltInPicture> IconPictures::list() {
    return {
        glyph("icon_play", play),
        glyph("icon_pause", pause),
        glyph("icon_settings", gear),
        glyph("icon_home", home),
        glyph("icon_restart", restart),
        glyph("icon_next", next),
        glyph("icon_back", back),
        glyph("icon_horn",
              [] {
                  // The waves start from x 58, close to the horn's mouth at 60, with a step of 11
                  // instead of 12. The outer one ends at x 86.5.
                  return horn() | waves({58, 50}, 2, 14, 11);
              }),
        glyph("icon_camera", camera),
        glyph("icon_brake", brake),
        glyph("icon_sound_on", soundOn),
        glyph("icon_sound_off", soundOff),
        glyph("icon_music", music),
        glyph("icon_check", check),
        glyph("icon_cross", cross),
        glyph("icon_video", video),
        coloured("icon_trophy", drawTrophy),
        coloured("icon_lock", drawLock),
        coloured("icon_star", drawStar),
        coloured("icon_coin", drawCoin),
        coloured("icon_clock", drawClock),
        coloured("highlight_ring", drawHighlightRing),
    };
}

namespace {

// The list is handed over as a function during static initialisation, before main uses the
// library; the constant exists to make that call.
[[maybe_unused]] const bool registered =
    SpriteLibrary::addPictures(SpriteLibrary::kIconPlace, IconPictures::list, RAILDRIVE_PICTURES_VERSION);

} // namespace

} // namespace rd
