/*
 * Draws the tutorial panels, the splash and the mode cards from vector shapes, and registers them
 * with the sprite library during static initialisation. The draw functions work like a painter:
 * later fills cover earlier ones, so the order of calls decides what is in front. Helpers for the
 * hand, arrows, rails and locomotive take a position and size so that several pictures can share
 * them, while the card helpers share two fixed outlines. Coordinates grow downwards, so a smaller
 * y is higher up.
 */
#include "game/content/pictures/IllustrationPictures.h"

#include "content/PicturesVersion.h"
#include "platform/ui/PictureStyle.h"
#include "platform/ui/SpriteLibrary.h"

#include <cmath>

namespace rd {
namespace {

using S = PictureShape;
using P = PicturePaint;
using Style = PictureStyle;

// Places a drawing made at its own scale: local point (x, y) lands at origin + k·(x, y).
struct Place {
    // Where local (0, 0) lands. The two-argument call adds it, but the one-argument call only
    // scales, so radii and outline widths must use the latter.
    Vec2 origin;
    float k = 1;
    Vec2 operator()(float x, float y) const { return origin + Vec2(x, y) * k; }
    float operator()(float length) const { return length * k; }
};

// A gloved hand pointing up with its fingertip at `tip`, turned about the tip; `size` is its
// height from fingertip to sleeve.
void pointingHand(PictureCanvas& c, Vec2 tip, float degrees, float size) {
    // The hand is laid out 64 units tall, so a size of 44 scales it by 0.6875 and the finger's
    // radius of 5.8 becomes about 4.
    const Place at{tip, size / 64};
    auto place = [&](const S& shape) { return shape.turned(degrees, tip); };
    const S finger = place(S::capsule(at(0, 6), at(0, 30), at(5.8f)));
    const S palm = place(S::box(at(-7, 26), at(24, 52), at(10)));
    const S thumb = place(S::capsule(at(-5, 46), at(-12, 33), at(5)));
    S knuckles[3] = {place(S::circle(at(10.5f, 31), at(5.6f))), place(S::circle(at(18.5f, 33), at(5.2f))),
                     place(S::circle(at(25, 37.5f), at(4.6f)))};
    const S cuff = place(S::box(at(-5, 50), at(26, 58), at(3)));
    const S sleeve = place(S::box(at(-3, 56), at(24, 64), at(4)));
    const S whole = finger | palm | thumb | knuckles[0] | knuckles[1] | knuckles[2] | cuff | sleeve;
    const P glove = P::vertical(tip.y - at(4), tip.y + at(60), Style::kWhite, hexColor(0xdfe4ee));
    Style::dropShadow(c, whole.grown(at(2)), at(3), at(3));
    // One ink shape under the union gives the hand a single outer edge; the smaller ink fills
    // below add the lines between its fingers.
    c.fill(whole.grown(at(2)), Style::kInk);
    c.fill(sleeve, P::vertical(tip.y, tip.y + size, Style::kEmber, Style::kBurnt));
    c.fill(cuff, Style::kAmber);
    c.fill(palm, glove);
    // Runs from the outermost knuckle inwards so that each overlaps the one beyond it; the finger
    // then partly covers the nearest.
    for (int i = 2; i >= 0; --i) {
        c.fill(knuckles[i].grown(at(1.2f)), Style::kInk);
        c.fill(knuckles[i], glove);
    }
    c.fill(finger.grown(at(1.4f)), Style::kInk);
    c.fill(finger, glove);
    c.fill(thumb.grown(at(1.4f)), Style::kInk);
    c.fill(thumb, glove);
    c.fill(place(S::capsule(at(-2, 12), at(-2, 22), at(1.3f))), hexColor(0xffffff, 0.9f));
}

// An arrow for a tutorial: a gold stroke with a head, outlined in ink.
S straightArrow(Vec2 from, Vec2 to, float thickness, float head) {
    // `from` and `to` must differ, or there is no direction to normalise. The stroke stops 0.6 of
    // a head short of `to`, so that its blunt end does not stick out past the point.
    const Vec2 along = glm::normalize(to - from);
    return S::capsule(from, to - along * head * 0.6f, thickness * 0.5f) |
           Style::pointer(to, along, head, head * 1.3f, 1.5f);
}

// Lays the arrow over a slightly larger ink copy. The gradient spans the arrow's own bounds, so an
// arrow of any size shows the full range from `top` to `bottom`.
void arrowSticker(PictureCanvas& c, const S& arrow, const Style::Face& face) {
    Style::dropShadow(c, arrow.grown(2.5f), 2, 2.5f);
    c.fill(arrow.grown(2.5f), Style::kInk);
    const S::Bounds& b = arrow.bounds();
    c.fill(arrow, P::vertical(b.min.y, b.max.y, face.top, face.bottom));
}

void backdrop(PictureCanvas& c) {
    c.fill(S::circle({50, 50}, 46),
           P::radial({50, 44}, 50, hexColor(0x5579b0, 0.55f), hexColor(0x2f4f80, 0.0f)));
}

// Builds the lever from the back forwards: plate, slot, scale, grip, arrows, and last the hand,
// which has to lie over the grip.
void throttleTutorial(PictureCanvas& c) {
    backdrop(c);
    const S plate = S::box({38, 8}, {66, 92}, 12);
    Style::dropShadow(c, plate.grown(2.5f));
    c.fill(plate.grown(2.5f), Style::kInk);
    c.fill(plate, P::vertical(8, 92, Style::kBlue, Style::kBlueDark));
    c.fill(S::box({49, 16}, {55, 84}, 3), hexColor(0x0a1020));
    for (int i = 0; i <= 8; ++i) {
        // Nine marks from y 18 to 82. Those at 18, 50 and 82 are longer, and the last three, from
        // 66 down, are red.
        const float y = 18 + 8.0f * float(i);
        c.fill(S::box({59, y - 0.9f}, {i % 4 == 0 ? 64.0f : 62.0f, y + 0.9f}, 0.9f),
               i < 6 ? hexColor(0xffd166, 0.9f) : hexColor(0xe04a3a, 0.95f));
    }
    const S grip = S::box({33, 30}, {71, 42}, 6);
    c.fill(S::box({49, 36}, {55, 48}, 2), Style::kGrey);
    Style::raised(c, grip, 3, Style::kAmberFace, 2.2f);
    arrowSticker(c, straightArrow({20, 42}, {20, 10}, 7, 13), Style::kSunFace);
    arrowSticker(c, straightArrow({20, 58}, {20, 90}, 7, 13),
                 {hexColor(0xff9a45), hexColor(0xe04a3a), hexColor(0x9e2f26)});
    pointingHand(c, {61, 39}, -15, 44);
}

// Angles are in degrees with 270 straight up. The arc from 238 to 302 reaches 32 degrees to each
// side, and the ghost at 249 and the lever at 291 lean 21 degrees each way, so changing one angle
// means changing its partner to keep the symmetry.
void turnTutorial(PictureCanvas& c) {
    backdrop(c);
    const Vec2 pivot{50, 78};
    const S arc = S::arc(pivot, 56, 7, 238, 302);
    const Vec2 left = S::onCircle(pivot, 56, 238), right = S::onCircle(pivot, 56, 302);
    // The derivative of (cos a, sin a), pointing towards growing angles; a `turn` of -1 reverses
    // it. At 238 that gives about (-0.85, 0.53), left and down along the curve.
    const auto tangent = [](float degrees, float turn) {
        const float a = glm::radians(degrees);
        return Vec2(-std::sin(a), std::cos(a)) * turn;
    };
    const S arrows = arc | Style::pointer(left + tangent(238, -1) * 9.0f, tangent(238, -1), 13, 17, 1.5f) |
                     Style::pointer(right + tangent(302, 1) * 9.0f, tangent(302, 1), 13, 17, 1.5f);
    arrowSticker(c, arrows, Style::kSunFace);
    // Where the lever was: a faint ghost leaning the other way.
    const Vec2 ghostKnob = S::onCircle(pivot, 42, 249);
    c.fill(S::capsule(pivot, ghostKnob, 3.5f) | S::circle(ghostKnob, 8), hexColor(0xffffff, 0.18f));
    const Vec2 knob = S::onCircle(pivot, 42, 291);
    const S shaft = S::capsule(pivot, knob, 3.5f);
    const S ball = S::circle(knob, 8.5f);
    const S base = S::box({30, 76}, {70, 90}, 6);
    Style::raised(c, base, 3, Style::kSlateFace, 2.5f);
    // The shaft starts at the pivot, inside the base, so it must be drawn after the base; the hub
    // that follows hides its lower end.
    c.fill(shaft.grown(2.2f), Style::kInk);
    c.fill(shaft, P::linear(pivot, knob, Style::kGrey, Style::kSilver));
    c.fill(S::circle(pivot, 7).grown(2.2f), Style::kInk);
    c.fill(S::circle(pivot, 7), P::vertical(71, 85, Style::kSilver, Style::kGrey));
    c.fill(ball.grown(2.5f), Style::kInk);
    c.fill(ball, P::radial(knob - Vec2(3, 3), 12, hexColor(0xff7a5c), Style::kDarkRed));
    c.fill(S::circle(knob - Vec2(3, 3.5f), 2.4f), hexColor(0xffffff, 0.7f));
    pointingHand(c, knob + Vec2(2.5f, 5), -10, 44);
}

// The front of a locomotive, `width` wide, its bottom centre at `base`.
void locomotiveFront(PictureCanvas& c, Vec2 base, float width, const Style::Face& paint) {
    // The drawing is 68 units tall and its body 44 wide, with local (0, 0) at the top centre. A
    // width of 40 on a base at y 88 gives a scale of 0.909 and an origin at y 26.2. The pilot
    // spans 50 units, so the result is a little wider than `width`.
    const Place at{base - Vec2(0, width * 68 / 44), width / 44};
    const S body = S::smooth({at(-20, 6), at(-12, 0), at(12, 0), at(20, 6), at(22, 56), at(-22, 56)}, 8);
    const S horn = S::box(at(-6, -4), at(6, 2), at(2));
    const S beam = S::box(at(-24, 52), at(24, 59), at(2));
    const S pilot = S::polygon({at(-20, 59), at(20, 59), at(25, 68), at(-25, 68)});
    const S whole = body | horn | beam | pilot;
    Style::dropShadow(c, whole.grown(at(2)), at(2), at(3));
    c.fill(whole.grown(at(2)), Style::kInk);
    c.fill(horn, Style::kGrey);
    c.fill(body, P::vertical(at(0, 0).y, at(0, 56).y, paint.top, paint.bottom));
    c.fill(body & S::box(at(-30, 34), at(30, 38)), Style::kCream);
    c.fill(body & S::box(at(-30, 38), at(30, 56)),
           P::vertical(at(0, 38).y, at(0, 56).y, paint.lip, Style::shaded(paint.lip, 0.75f)));
    const S screen = S::box(at(-15, 8), at(15, 26), at(4));
    c.fill(screen.grown(at(1.5f)), Style::kInk);
    c.fill(screen, P::vertical(at(0, 8).y, at(0, 26).y, Style::kGlass, hexColor(0x3f78b0)));
    c.fill(S::polygon({at(-10, 8), at(-4, 8), at(-12, 26), at(-15, 26), at(-15, 20)}) & screen,
           hexColor(0xffffff, 0.35f));
    c.fill(S::box(at(-0.9f, 8), at(0.9f, 26)), Style::kInk);
    // The lamp's halo comes before its ink and lens, or it would wash over them.
    c.blur(S::circle(at(0, 45), at(5)), at(6), hexColor(0xffe58f, 0.9f));
    c.fill(S::circle(at(0, 45), at(5)).grown(at(1.3f)), Style::kInk);
    c.fill(S::circle(at(0, 45), at(5)), P::radial(at(-1, 44), at(5), Style::kWhite, Style::kGoldLight));
    for (const float side : {-1.0f, 1.0f}) {
        c.fill(S::circle(at(side * 13, 47), at(2.6f)).grown(at(1)), Style::kInk);
        c.fill(S::circle(at(side * 13, 47), at(2.6f)), hexColor(0xfff4c2));
        c.fill(S::circle(at(side * 17, 55.5f), at(2.8f)), Style::kSilver);
    }
    c.fill(beam, Style::kBlueDark);
    c.fill(pilot, Style::kInk);
    // Slanted stripes 8 units apart, each leaning 4 units to the right towards the foot. Starting
    // at -3 fills the pilot's left corner, and cutting them to a slightly shrunken pilot leaves a
    // thin ink edge.
    for (int i = -3; i <= 3; ++i) {
        const float x = float(i) * 8;
        c.fill(S::polygon({at(x - 2, 59), at(x + 2, 59), at(x + 6, 68), at(x + 2, 68)}) &
                   pilot.grown(-at(0.8f)),
               Style::kSun);
    }
    Style::sheen(c, body.grown(-at(2)), at(0, 0).y, at(0, 20).y, 0.3f);
}

// Draws track from `vanish` down to `bottom`, cut to `clip`. `gauge` is the distance between the
// rails at `bottom`, which must differ from `vanish.y` because the sleeper width divides by their
// difference.
void rails(PictureCanvas& c, const S& clip, Vec2 vanish, float bottom, float gauge) {
    // Sleepers closer together towards the horizon, as they look down a straight line.
    for (int i = 0; i < 9; ++i) {
        // The power bunches the early steps near the horizon: step 4 gives 0.5^1.8 = 0.287, so
        // between y 60 and y 98 that sleeper sits at 70.9 instead of halfway at 79.
        const float t = std::pow(float(i) / 8.0f, 1.8f);
        const float y = vanish.y + (bottom - vanish.y) * t;
        const float half = gauge * 0.75f * (y - vanish.y) / (bottom - vanish.y);
        const float h = 0.6f + 3.2f * t;
        c.fill(S::box({vanish.x - half, y - h}, {vanish.x + half, y}) & clip, hexColor(0x6b4a2e));
    }
    for (const float side : {-1.0f, 1.0f}) {
        const float far = vanish.x + side * 0.6f, near = vanish.x + side * gauge * 0.5f;
        c.fill(S::polygon({{far - 0.3f, vanish.y},
                           {far + 0.3f, vanish.y},
                           {near + 1.6f, bottom},
                           {near - 1.6f, bottom}}) &
                   clip,
               P::vertical(vanish.y, bottom, Style::kGrey, Style::kSilver));
    }
}

// The sun, hills, ground and rails are cut to the disc, but the locomotive is not, so the corners
// of its pilot lie over the gold ring.
void splash(PictureCanvas& c) {
    const Vec2 centre{50, 48.5f};
    const S disc = S::circle(centre, 43);
    const float horizon = 60;
    Style::dropShadow(c, disc.grown(3), 2, 2.5f);
    c.fill(disc.grown(3.5f), Style::kInk);
    c.fill(disc.grown(2.5f), P::vertical(2, 98, Style::kSun, Style::kAmber));
    c.fill(disc, P::vertical(5, horizon, Style::kDeepBlue, hexColor(0xf3722c)));
    for (const Vec2 star :
         {Vec2(22, 22), Vec2(34, 13), Vec2(70, 16), Vec2(80, 28), Vec2(60, 9), Vec2(15, 36)})
        c.fill(S::circle(star, 0.8f), hexColor(0xffffff, 0.8f));
    c.blur(S::circle({50, horizon - 2}, 24), 8, hexColor(0xffd166, 0.6f));
    c.fill(S::circle({50, horizon - 2}, 24) & disc,
           P::vertical(34, horizon, Style::kGoldLight, Style::kAmber));
    // The lower points at y 70 reach below the horizon at 60, so the ground drawn next leaves no
    // gap.
    const S hills = S::smooth(
        {{0, 64}, {14, 54}, {28, 57}, {40, 52}, {58, 56}, {72, 51}, {86, 55}, {100, 62}, {100, 70}, {0, 70}},
        8);
    c.fill(hills & disc, hexColor(0x2b3f6b));
    const S ground = S::box({0, horizon}, {100, 100}) & disc;
    c.fill(ground, P::vertical(horizon, 98, hexColor(0x1f3457), Style::kNight));
    rails(c, disc, {50, horizon}, 98, 52);
    locomotiveFront(c, {50, 88}, 40, {Style::kAmber, Style::kEmber, Style::kRed});
    Style::sheen(c, disc.grown(-3), 5, 36, 0.12f);
}

// A mode card: a raised blue card with a window for its picture and room for a label below.
const S kCard = S::box({8, 8}, {92, 112}, 12);
// Ends at y 84 while the card runs on to 112, and that strip is the room for the label.
const S kWindow = S::box({15, 15}, {85, 84}, 8);

// Draws the frame and the sky. A card must call this first, since these fills would cover whatever
// was already in the window.
void card(PictureCanvas& c, Color skyTop, Color skyBottom) {
    Style::raised(c, kCard, 6, Style::kBlueFace, 3, 0.25f);
    c.fill(kWindow.grown(1.5f), Style::kInk);
    c.fill(kWindow, P::vertical(15, 84, skyTop, skyBottom));
}

void cardGround(PictureCanvas& c, float y) {
    c.fill(kWindow & S::box({0, y}, {100, 100}), P::vertical(y, 84, hexColor(0x2f6b3f), hexColor(0x1f4a2c)));
}

// Called last, so that the gloss lies over the whole scene like glass.
void cardSheen(PictureCanvas& c) {
    Style::sheen(c, kWindow.grown(-1), 15, 45, 0.3f);
}

void careerCard(PictureCanvas& c) {
    card(c, hexColor(0x7fb3e6), hexColor(0xffd9a0));
    cardGround(c, 64);
    rails(c, kWindow, {50, 62}, 84, 44);
    locomotiveFront(c, {50, 80}, 26, {Style::kAmber, Style::kEmber, Style::kRed});
    for (int i = 0; i < 3; ++i) {
        const Vec2 at{34.0f + 16.0f * float(i), i == 1 ? 22.0f : 26.0f};
        c.fill(S::star(at, 6.5f, 2.8f).grown(2.6f), Style::kInk);
        c.fill(S::star(at, 6.5f, 2.8f).grown(0.8f),
               P::vertical(at.y - 6, at.y + 6, Style::kGoldLight, Style::kAmber));
    }
    cardSheen(c);
}

// The blue locomotive is smaller and stands higher, which reads as farther away, so it is drawn
// before the amber one.
void racingCard(PictureCanvas& c) {
    card(c, hexColor(0xffb46b), hexColor(0xffe3a3));
    cardGround(c, 62);
    rails(c, kWindow, {34, 60}, 84, 30);
    rails(c, kWindow, {66, 60}, 84, 30);
    locomotiveFront(c, {66, 76}, 20, Style::kBlueFace);
    locomotiveFront(c, {34, 80}, 22, {Style::kAmber, Style::kEmber, Style::kRed});
    // A chequered flag over the race.
    const S flag = S::box({44, 18}, {64, 32}, 1);
    c.fill(S::capsule({44, 18}, {44, 44}, 1.2f).grown(1.2f) | flag.grown(1.5f), Style::kInk);
    c.fill(S::capsule({44, 18}, {44, 44}, 1.2f), Style::kSilver);
    // Three rows of 4.67 make 14.01, slightly more than the flag's height of 14, so each square is
    // cut to the flag. Squares with an even row + col are white.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            c.fill(S::box({44 + 5.0f * float(col), 18 + 4.67f * float(row)},
                          {49 + 5.0f * float(col), 22.67f + 4.67f * float(row)}) &
                       flag,
                   (row + col) % 2 == 0 ? Style::kWhite : Style::kInk);
    cardSheen(c);
}

void endlessCard(PictureCanvas& c) {
    card(c, hexColor(0x3a5a8c), hexColor(0x7f9fd0));
    // An endless loop of track in the shape of an eight lying down.
    std::vector<Vec2> loop;
    // Traces a lemniscate 60 units wide: t = 0 gives (80, 50), a quarter turn the crossing at (50,
    // 50), and half a turn (20, 50), where the ember dot goes. Including step 64 repeats the first
    // point and closes the loop.
    for (int i = 0; i <= 64; ++i) {
        const float t = glm::two_pi<float>() * float(i) / 64.0f;
        const float d = 1 + std::sin(t) * std::sin(t);
        loop.push_back(Vec2(50, 50) + Vec2(30 * std::cos(t) / d, 30 * std::sin(t) * std::cos(t) / d));
    }
    const S track = S::path(loop, 5);
    c.fill(track.grown(1.5f), Style::kInk);
    c.fill(track, hexColor(0x6b4a2e));
    // Puts a sleeper across the track at every second point. The bound keeps loop[i + 1] in range
    // and skips point 64, which would double the sleeper at point 0.
    for (std::size_t i = 0; i + 1 < loop.size(); i += 2) {
        const Vec2 a = loop[i], b = loop[i + 1];
        const Vec2 n = glm::normalize(Vec2(-(b - a).y, (b - a).x));
        c.fill(S::capsule(a - n * 4.0f, a + n * 4.0f, 0.8f), hexColor(0x8a6642));
    }
    c.fill(S::path(loop, 0.9f).moved({0, 0}), Style::kSilver);
    c.fill(S::circle({20, 50}, 5).grown(1.5f), Style::kInk);
    c.fill(S::circle({20, 50}, 5), Style::kEmber);
    Style::sparkle(c, {70, 26}, 5);
    Style::sparkle(c, {28, 72}, 4);
    cardSheen(c);
}

} // namespace

// Pairs each name and pixel size with a draw function without running it. The functions use fixed
// coordinates and never see these pixel sizes.
std::vector<BuiltInPicture> IllustrationPictures::list() {
    return {
        {"tutorial_throttle", 384, 384, 100, {}, 1, throttleTutorial},
        {"tutorial_turn", 384, 384, 100, {}, 1, turnTutorial},
        {"splash_logo", 512, 512, 100, {}, 1, splash},
        {"mode_career", 256, 320, 100, {}, 1, careerCard},
        {"mode_racing", 256, 320, 100, {}, 1, racingCard},
        {"mode_endless", 256, 320, 100, {}, 1, endlessCard},
    };
}

namespace {

// The initialiser is run for its side effect and nothing here reads the value, hence the
// attribute. The library is given the function `list` itself, not a finished vector.
[[maybe_unused]] const bool registered = SpriteLibrary::addPictures(
    SpriteLibrary::kIllustrationPlace, IllustrationPictures::list, RAILDRIVE_PICTURES_VERSION);

} // namespace

} // namespace rd
