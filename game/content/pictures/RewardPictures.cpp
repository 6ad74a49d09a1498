/*
 * Draws the coin stacks, the gift box and the locomotive medallion used as rewards, and registers
 * them during static initialisation. Each picture is painted from back to front, so moving a call
 * changes what covers what. Parts are usually joined into one shape and filled with ink slightly
 * enlarged, which gives an outline round the outside only, before the coloured parts go on top.
 */
#include "game/content/pictures/RewardPictures.h"

#include "content/PicturesVersion.h"
#include "platform/ui/PictureStyle.h"
#include "platform/ui/SpriteLibrary.h"

#include <cmath>

namespace rd {
namespace {

using S = PictureShape;
using P = PicturePaint;
using Style = PictureStyle;

// One coin of a stack, seen from a little above: its top face and its edge below.
void stackedCoin(PictureCanvas& c, Vec2 top, float radius) {
    const Vec2 radii{radius, radius * 0.36f};
    const float thickness = radius * 0.3f;
    const S face = S::ellipse(top, radii);
    // The box bridges the widest lines of the upper and lower ellipses, giving the coin's edge
    // straight sides. The face is filled later and hides the upper part of this shape.
    const S side = S::ellipse(top + Vec2(0, thickness), radii) |
                   S::box(top - Vec2(radius, 0), top + Vec2(radius, thickness));
    c.fill((face | side).grown(2), Style::kInk);
    c.fill(side, P::linear(top - Vec2(radius, 0), top + Vec2(radius, 0), Style::kGold, Style::kGoldDark));
    for (float x = -0.75f; x <= 0.8f; x += 0.25f)
        c.fill(S::box(top + Vec2(x * radius - 0.6f, thickness * 0.35f),
                      top + Vec2(x * radius + 0.6f, thickness * 1.2f)),
               hexColor(0xb86f12, 0.6f));
    c.fill(face, P::vertical(top.y - radii.y, top.y + radii.y, Style::kGoldLight, Style::kGold));
    c.stroke(S::ellipse(top, radii * 0.72f), 1.4f, hexColor(0xd98b17, 0.9f));
}

void coinStack(PictureCanvas& c, Vec2 base, float radius, int coins) {
    // Must equal the thickness in stackedCoin, 0.3 of the radius, so that coins rest on each other
    // without gaps. Six coins of radius 19 rise 5.7 each, from y 72 to 43.5. They are drawn from
    // the bottom up so that each covers the one below.
    const float step = radius * 0.3f;
    for (int i = 0; i < coins; ++i)
        stackedCoin(c, base - Vec2(0, step * float(i)), radius);
}

void uprightCoin(PictureCanvas& c, Vec2 centre, float radius) {
    const S face = S::circle(centre, radius);
    // Shifted right by 0.12 of the radius, so only a thin crescent shows beside the face as the
    // coin's thickness.
    const S edge = S::ellipse(centre + Vec2(radius * 0.12f, 0), {radius, radius});
    c.fill((face | edge).grown(2), Style::kInk);
    c.fill(edge, Style::kGoldDark);
    c.fill(face, P::vertical(centre.y - radius, centre.y + radius, Style::kGold, hexColor(0xf2a626)));
    c.stroke(S::circle(centre, radius * 0.74f), 1.6f, Style::kGoldDark);
    Style::sheen(c, face.grown(-2), centre.y - radius, centre.y, 0.55f);
}

// The tall stack comes first, as the shorter one and the upright coin stand in front of it.
void coins(PictureCanvas& c) {
    c.fill(S::circle({50, 55}, 44),
           P::radial({50, 55}, 44, hexColor(0xffd166, 0.35f), hexColor(0xffd166, 0)));
    c.blur(S::ellipse({52, 86}, {40, 7}), 4, Style::kShadow);
    coinStack(c, {62, 72}, 19, 6);
    coinStack(c, {36, 82}, 20, 3);
    uprightCoin(c, {76, 77}, 13);
    Style::sparkle(c, {22, 40}, 7);
    Style::sparkle(c, {84, 30}, 5);
}

void gift(PictureCanvas& c) {
    c.fill(S::circle({50, 52}, 46),
           P::radial({50, 52}, 46, hexColor(0xffd166, 0.55f), hexColor(0xffd166, 0)));
    const S box = S::box({20, 48}, {80, 88}, 5);
    const S lid = S::box({15, 36}, {85, 52}, 5);
    const S loop = S::smooth({{50, 34}, {36, 16}, {22, 18}, {24, 30}}, 10).grown(1);
    // Only the left half of the bow is described; mirroring about x 50, the middle of the box,
    // supplies the right.
    const S loops = loop | loop.mirrored(50);
    const S tails = S::polygon({{47, 36}, {38, 50}, {42, 52}, {50, 40}}).withMirror(50);
    const S whole = box | lid | loops;
    Style::dropShadow(c, whole.grown(2.5f), 3, 3);
    c.fill(whole.grown(2.5f), Style::kInk);
    c.fill(box, P::vertical(48, 88, hexColor(0xe4503a), hexColor(0xb8322a)));
    // A dark strip just under the lid, whose lower edge is at y 52, serves as its shadow on the
    // box.
    c.fill(S::box({20, 52}, {80, 57}), hexColor(0x7a1f1a, 0.45f));
    c.fill(lid, P::vertical(36, 52, hexColor(0xff6b50), hexColor(0xd8402f)));
    const S ribbon = S::box({44, 36}, {56, 88});
    c.fill(ribbon & (box | lid), P::linear({44, 0}, {56, 0}, Style::kGoldLight, Style::kGold));
    c.fill(loops, P::vertical(14, 36, Style::kGoldLight, Style::kGold));
    c.fill(loops - loops.grown(-3.5f) - S::box({0, 30}, {100, 40}), hexColor(0xd98b17, 0.0f));
    c.fill(S::smooth({{49, 32}, {39, 20}, {30, 21}, {31, 28}}, 8).withMirror(50), hexColor(0xd98b17));
    // The tails are not part of `whole`, so they need their own ink. The knot follows them to
    // cover the place where loops and tails meet.
    c.fill(tails.grown(0.5f), Style::kInk);
    c.fill(tails, Style::kGold);
    c.fill(S::box({43, 30}, {57, 41}, 4).grown(2.5f), Style::kInk);
    c.fill(S::box({43, 30}, {57, 41}, 4), P::vertical(30, 41, Style::kGoldLight, Style::kGold));
    Style::sheen(c, lid.grown(-2), 36, 46, 0.45f);
    Style::sparkle(c, {14, 24}, 6);
    Style::sparkle(c, {86, 30}, 7);
}

// A steam locomotive from the side, facing left, as one dark shape with its cab window lit.
S locomotive() {
    // The three wheels differ in size but all end at y 84: 74 + 10 for the large ones and 77 + 7
    // for the small one. Keep that sum when moving a wheel, or it will leave the rail.
    const S boiler = S::box({22, 42}, {66, 62}, 9);
    const S chimney = S::polygon({{28, 24}, {40, 24}, {38, 44}, {30, 44}}).grown(1);
    const S dome = S::ellipse({50, 42}, {6, 6});
    const S cab = S::box({60, 28}, {84, 68}, 3) | S::box({57, 24}, {87, 30}, 2);
    const S frame = S::box({14, 60}, {88, 70}, 2);
    const S pilot = S::polygon({{8, 76}, {20, 60}, {22, 76}});
    const S wheels = S::circle({36, 74}, 10) | S::circle({58, 74}, 10) | S::circle({79, 77}, 7);
    const S lamp = S::box({17, 44}, {23, 52}, 1);
    return boiler | chimney | dome | cab | frame | pilot | wheels | lamp;
}

void train(PictureCanvas& c) {
    const Vec2 centre{50, 48.5f};
    const S disc = S::circle(centre, 43.5f);
    Style::dropShadow(c, disc.grown(2), 2, 2.5f);
    c.fill(disc.grown(2.5f), Style::kInk);
    c.fill(disc, P::radial(centre, 44, Style::kGoldLight, Style::kAmber));
    // Twelve rays, one every 30 degrees and each 14 wide. They are 70 long, well past the disc's
    // radius of 43.5, so the cut to the disc gives them round ends.
    for (int i = 0; i < 12; ++i) {
        const float a = glm::radians(30.0f * float(i) + 8.0f);
        const float b = a + glm::radians(14.0f);
        const S ray = S::polygon({centre, centre + Vec2(std::cos(a), std::sin(a)) * 70.0f,
                                  centre + Vec2(std::cos(b), std::sin(b)) * 70.0f});
        c.fill(ray & disc, hexColor(0xffffff, 0.18f));
    }
    c.stroke(disc.grown(-3), 2, hexColor(0xffffff, 0.45f));
    // The shift of 2 brings the wheels down to the rail's top at y 86. The hubs and rod below are
    // placed separately with it already added, at y 76 and not 74.
    const S loco = locomotive().moved({0, 2});
    const S rail = S::box({8, 86}, {92, 90}, 1) & disc;
    c.fill(rail, Style::kNight);
    // A pale rim that keeps the dark silhouette apart from the disc and the rail.
    c.fill(loco.grown(1.5f), hexColor(0xffffff, 0.6f));
    c.fill(loco, P::vertical(24, 86, Style::kBlue, Style::kNight));
    c.fill(S::box({66, 34}, {79, 46}, 2), P::vertical(34, 46, Style::kGoldLight, Style::kSun));
    c.fill(S::box({18, 45}, {22, 50}, 1), Style::kGoldLight);
    for (const Vec2 hub : {Vec2(36, 76), Vec2(58, 76)})
        c.fill(S::circle(hub, 3), Style::kSteel);
    c.fill(S::capsule({36, 76}, {58, 76}, 1.8f), Style::kSteel);
    Style::sheen(c, disc.grown(-4), 4, 40, 0.3f);
}

} // namespace

std::vector<BuiltInPicture> RewardPictures::list() {
    return {
        {"reward_coins", 256, 256, 100, {}, 1, coins},
        {"reward_gift", 256, 256, 100, {}, 1, gift},
        {"reward_train", 256, 256, 100, {}, 1, train},
    };
}

namespace {

// Defined only so that its initialiser makes the call; `list` is handed over as a function and is
// not run here.
[[maybe_unused]] const bool registered =
    SpriteLibrary::addPictures(SpriteLibrary::kRewardPlace, RewardPictures::list, RAILDRIVE_PICTURES_VERSION);

} // namespace

} // namespace rd
