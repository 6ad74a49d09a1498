/*
 * Sculpts the scenery of a level in code, from vegetation and railway structures to vehicles and
 * buildings, by adding primitive shapes to a ModelSculptor whose finish() gives the Model. A table
 * maps each model's name to a function that makes it, and nothing is sculpted until build() is
 * called with that name. During static initialisation the names and build() are handed to
 * ModelLibrary. The sculptor has a current part that receives the shapes: useLamps() and usePart()
 * switch it and useBody() goes back, so the order of calls decides which material a shape gets. Y
 * is up, and the track runs along Z at x 0.
 */
#include "game/content/models/SceneryModels.h"

#include "platform/core/Format.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/ModelSculptor.h"
#include "platform/render/Palette.h"
#include "platform/render/PieceModels.h"
#include "platform/render/TransformMatrix.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace rd {
namespace {

using P = Palette;
using Profile = std::vector<Vec2>;
constexpr float kPi = 3.14159265358979f;

// The ground and the ballast bottom lie this far below the rails' tops.
constexpr float kRailTop = 0.65f;

// Gives 11 points centred on the origin, so a length of 100 runs from z -50 to 50 in steps of 10.
// The second value of a point is its heading in degrees, here 0 throughout.
std::vector<TrackPoint> straightLine(float length) {
    std::vector<TrackPoint> points;
    for (int i = 0; i <= 10; ++i)
        points.push_back({{0, 0, -length * 0.5f + length * float(i) / 10.0f}, 0});
    return points;
}

// Unlike the straight, an arc starts at the origin, heading along +Z, and bends towards +X for
// side 1 and -X for side -1. The heading carries the same sign. Radius 200 over 30 degrees with
// side 1 ends near x 26.8, z 100, with heading 30.
std::vector<TrackPoint> curve(float radius, float degrees, float side) {
    std::vector<TrackPoint> points;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        float a = glm::radians(degrees) * float(i) / float(steps);
        points.push_back(
            {{side * radius * (1 - std::cos(a)), 0, radius * std::sin(a)}, side * glm::degrees(a)});
    }
    return points;
}

// --- vegetation ---------------------------------------------------------------------------

Model pineTree(float height, Color needles) {
    // The sizes are drawn for a tree 7 high and scaled by k, so a height of 11 makes everything
    // about 1.57 times as large. The three cones are 2.8k tall but only 1.6k apart, so each
    // overlaps the next by 1.2k and no trunk shows between them.
    ModelSculptor s;
    float k = height / 7.0f;
    s.cylinder({0, 0.8f * k, 0}, 0.22f * k, 1.6f * k, 1, P::bark, 6);
    const float radii[] = {2.1f, 1.65f, 1.15f};
    for (int i = 0; i < 3; ++i)
        s.cone({0, (1.2f + 1.6f * float(i)) * k, 0}, radii[i] * k, 2.8f * k,
               P::shade(needles, 1.0f + 0.09f * float(i)), 7);
    return s.finish();
}

Model roundTree(float height, Color leaves) {
    ModelSculptor s;
    // Drawn for a height of 6. The trunk reaches 2.4k while the main crown begins at 1.8k, so the
    // two stay joined at any scale; the crown's top is at 5.6k, a little under the height asked
    // for.
    float k = height / 6.0f;
    s.cylinder({0, 1.2f * k, 0}, 0.26f * k, 2.4f * k, 1, P::bark, 6);
    s.sphere({0, 3.7f * k, 0}, 1.9f * k, leaves, 4, 7);
    s.sphere({0.9f * k, 3.2f * k, 0.5f * k}, 1.3f * k, P::shade(leaves, 1.1f), 3, 6);
    s.sphere({-0.7f * k, 4.4f * k, -0.4f * k}, 1.2f * k, P::shade(leaves, 0.9f), 3, 6);
    return s.finish();
}

Model bush() {
    ModelSculptor s;
    // All three spheres dip below y 0 (this one to -0.3), which leaves no gap under the bush where
    // it meets the ground.
    s.sphere({0, 0.5f, 0}, 0.8f, P::leaf, 3, 6);
    s.sphere({0.6f, 0.4f, 0.2f}, 0.55f, P::shade(P::leaf, 1.12f), 3, 6);
    s.sphere({-0.5f, 0.35f, -0.3f}, 0.5f, P::shade(P::leaf, 0.9f), 3, 6);
    return s.finish();
}

Model rocks() {
    ModelSculptor s;
    // Sunk deeper than the bush: the big stone's centre is at 0.4 and its radius 1.0, so more than
    // a quarter of its height is under the ground. The low segment counts give it its angular
    // look.
    s.sphere({0, 0.4f, 0}, 1.0f, P::stone, 3, 5);
    s.sphere({1.1f, 0.3f, 0.4f}, 0.7f, P::darkStone, 3, 5);
    s.sphere({-0.8f, 0.25f, 0.6f}, 0.55f, P::shade(P::stone, 1.08f), 2, 5);
    return s.finish();
}

// --- railway structures -------------------------------------------------------------------

void lampPost(ModelSculptor& s, Vec3 foot, float height) {
    // Adds a post to the caller's model, standing on foot. The lamp fills the space from height -
    // 0.3 to height, directly under the cap.
    s.cylinder(foot + Vec3(0, height * 0.5f, 0), 0.07f, height, 1, P::charcoal, 6);
    s.box(foot + Vec3(0, height + 0.05f, 0), {0.5f, 0.1f, 0.5f}, P::charcoal);
    s.useLamps();
    s.box(foot + Vec3(0, height - 0.15f, 0), {0.3f, 0.3f, 0.3f}, P::lampWarm);
    // Puts the sculptor back on the body. Without this, whatever the caller adds next, such as the
    // station's next canopy post, would land in the lamp part.
    s.useBody();
}

void bench(ModelSculptor& s, Vec3 at) {
    // The seat runs along Z with its back on the +X side, so whoever sits on it looks towards -X;
    // on the station platform that is towards the line.
    s.box(at + Vec3(0, 0.45f, 0), {0.5f, 0.08f, 1.8f}, P::wood);
    s.box(at + Vec3(0.22f, 0.75f, 0), {0.06f, 0.45f, 1.8f}, P::wood);
    for (float z : {-0.75f, 0.75f})
        s.box(at + Vec3(0, 0.22f, z), {0.45f, 0.45f, 0.08f}, P::charcoal);
}

void pitchedRoof(ModelSculptor& s, Vec3 centre, float width, float length, float rise, Color color) {
    // The centre's y is the height of the eaves, not the middle of the roof: the station passes
    // 4.8 with a rise of 2.4, which puts the ridge at 7.2. The ridge runs along Z.
    Profile roof{{-width * 0.5f, 0}, {width * 0.5f, 0}, {0, rise}};
    s.prism(roof, centre, length, color);
}

// Sets a row of windows on one wall. With alongX the row runs along X on a wall facing Z,
// otherwise along Z on a wall facing X. The sign in facing picks the wall, and along is the
// distance from wallCentre out to its surface, so callers pass slightly more than half the
// building's depth.
void windows(ModelSculptor& s, Vec3 wallCentre, float facing, float along, int count, float spacing, float y,
             Vec2 size, bool alongX) {
    for (int i = 0; i < count; ++i) {
        // Centres the row on the wall: 4 windows 3.0 apart stand at -4.5, -1.5, 1.5 and 4.5, and a
        // single one stands at 0 whatever the spacing.
        float offset = (float(i) - float(count - 1) * 0.5f) * spacing;
        Vec3 at = wallCentre + (alongX ? Vec3(offset, y, facing * along) : Vec3(facing * along, y, offset));
        Vec3 frame =
            alongX ? Vec3(size.x + 0.2f, size.y + 0.2f, 0.06f) : Vec3(0.06f, size.y + 0.2f, size.x + 0.2f);
        // The pane is 0.1 thick and the frame 0.06, so the glass stands 0.02 in front of the frame
        // instead of being hidden inside it.
        Vec3 pane = alongX ? Vec3(size.x, size.y, 0.1f) : Vec3(0.1f, size.y, size.x);
        // Far off the frame is less than a pixel round the pane.
        if (!s.distant()) s.box(at, frame, P::white);
        s.box(at, pane, P::glass);
    }
}

Model station() {
    ModelSculptor s;
    // Platform on the right of the line, its edge clear of the widest car.
    s.box({4.4f, -0.1f, 0}, {5.0f, 1.1f, 44}, P::concrete);
    // The platform's top is at 0.45 (centre -0.1 plus half of 1.1). The lamp posts and benches
    // below use that same height as their foot, so a change of the platform must be carried over
    // to them.
    s.box({2.0f, 0.47f, 0}, {0.25f, 0.04f, 44}, P::yellow);
    s.box({1.95f, -0.1f, 0}, {0.12f, 1.1f, 44}, P::shade(P::concrete, 0.8f));
    // The limit of 14.1 lets the post at z 14 in, which makes five. The lamps stand half a bay
    // further on, between the posts and past the last one.
    for (float z = -14; z <= 14.1f; z += 7) {
        s.cylinder({4.6f, 2.2f, z}, 0.1f, 3.5f, 1, P::green, 8);
        lampPost(s, {2.8f, 0.45f, z + 3.5f}, 3.2f);
    }
    // The canopy and the lining under it share the 6 degree tilt; they must change together or one
    // will cut through the other.
    s.box({4.4f, 4.0f, 0}, {4.6f, 0.15f, 32}, P::green, {0, 0, 6});
    s.box({4.4f, 3.9f, 0}, {4.8f, 0.08f, 32.2f}, P::shade(P::cream, 0.9f), {0, 0, 6});
    for (float z : {-9.0f, 0.0f, 9.0f})
        bench(s, {5.8f, 0.45f, z});
    // The name board on two posts.
    for (float z : {-1.4f, 1.4f})
        s.cylinder({3.4f, 1.5f, z + 18}, 0.06f, 2.2f, 1, P::charcoal, 6);
    s.box({3.4f, 2.5f, 18}, {0.1f, 0.7f, 3.4f}, P::blue);
    s.box({3.33f, 2.5f, 18}, {0.04f, 0.2f, 2.8f}, P::white);
    // Station building behind the platform.
    s.box({10.5f, 2.4f, 0}, {6.0f, 4.8f, 14}, P::cream);
    s.box({10.5f, 0.15f, 0}, {6.2f, 0.9f, 14.2f}, P::darkStone);
    pitchedRoof(s, {10.5f, 4.8f, 0}, 7.2f, 15.0f, 2.4f, P::terracotta);
    s.box({12.0f, 6.2f, 3}, {0.7f, 1.6f, 0.7f}, P::darkRed);
    // An even count leaves the middle of the wall free. The inner frames end at z -0.8 and 0.8,
    // just where the 1.6 wide door below begins.
    windows(s, {10.5f, 0, 0}, -1, 3.02f, 4, 3.0f, 2.6f, {1.2f, 1.5f}, false);
    s.box({7.45f, 1.5f, 0}, {0.1f, 2.4f, 1.6f}, P::darkWood);
    s.box({7.4f, 3.1f, 0}, {0.12f, 0.5f, 2.4f}, P::green);
    return s.finish();
}

Model steelBridge() {
    ModelSculptor s;
    const float span = 40, half = span * 0.5f, height = 6.0f;
    const Color steel = P::shade(P::darkRed, 0.95f);
    // The deck's top comes out at exactly -kRailTop, the level of the ballast's bottom, so track
    // laid at y 0 rests on it.
    s.box({0, -kRailTop - 0.45f, 0}, {5.0f, 0.9f, span}, P::charcoal);
    for (float side : {-1.0f, 1.0f}) {
        float x = side * 2.6f;
        s.box({x, -0.8f, 0}, {0.35f, 0.6f, span}, steel);
        s.box({x, height, 0}, {0.35f, 0.45f, span - 4}, steel);
        const int bays = 8;
        for (int i = 0; i <= bays; ++i) {
            // Nine joints divide the top chord into 8 bays of 4.5, from z -18 to 18. Each inner
            // joint gets a vertical; the two outermost are left to the end posts.
            float z = -half + 2 + (span - 4) * float(i) / float(bays);
            if (i > 0 && i < bays) s.box({x, height * 0.5f - 0.4f, z}, {0.25f, height + 0.8f, 0.25f}, steel);
            if (i == bays) continue;
            float z2 = -half + 2 + (span - 4) * float(i + 1) / float(bays);
            // A diagonal crosses one bay and the full height between the chords' centres, -0.8 to
            // 6: 4.5 by 6.8 gives a length of about 8.15 and a tilt of about 33.5 degrees. The
            // sign alternates from bay to bay, which makes the zigzag.
            float len = std::hypot(z2 - z, height + 0.8f);
            float tilt = glm::degrees(std::atan2(z2 - z, height + 0.8f)) * ((i % 2) ? 1.0f : -1.0f);
            s.box({x, height * 0.5f - 0.4f, (z + z2) * 0.5f}, {0.22f, len, 0.22f}, steel, {tilt, 0, 0});
        }
        // End posts slope down to the bottom chord.
        for (float end : {-1.0f, 1.0f}) {
            float len = std::hypot(2.0f, height + 0.8f);
            s.box({x, height * 0.5f - 0.4f, end * (half - 1)}, {0.3f, len, 0.3f}, steel,
                  {end * glm::degrees(std::atan2(2.0f, height + 0.8f)), 0, 0});
        }
    }
    // Cross beams over the track, at the same z as the verticals so that they meet them at the
    // joints.
    for (int i = 1; i < 8; ++i)
        s.box({0, height, -half + 2 + (span - 4) * float(i) / 8}, {5.2f, 0.22f, 0.22f}, steel);
    // Stone abutments and a middle pier reaching down into the valley.
    for (float z : {-half - 1.5f, half + 1.5f})
        s.box({0, -7.0f, z}, {7.0f, 13.0f, 3.0f}, P::stone);
    s.box({0, -8.0f, 0}, {4.0f, 14.0f, 3.0f}, P::darkStone);
    s.box({0, -1.3f, 0}, {5.0f, 0.4f, 3.4f}, P::stone);
    return s.finish();
}

Model tunnelPortal() {
    ModelSculptor s;
    // Here opening is the half-width of the mouth and also the arch's radius, and spring is the
    // height where the arch starts. The crown is therefore at 6.2, and top must stay above that.
    const float width = 14, top = 10, opening = 3.0f, spring = 3.2f;
    const float base = -kRailTop - 0.4f, depth = 1.6f;
    // Pillars beside the opening, then the face above the arch in vertical strips.
    for (float side : {-1.0f, 1.0f})
        s.box({side * (opening + (width * 0.5f - opening) * 0.5f), (base + spring) * 0.5f, 0},
              {width * 0.5f - opening, spring - base, depth}, P::stone);
    const int steps = 14;
    for (int i = 0; i < steps; ++i) {
        // The angle runs from pi down to 0, so the strips go from left to right and p0 is always
        // left of p1. That keeps every outline in the same winding: along the arch, then back
        // along the top.
        float a0 = kPi * (1 - float(i) / float(steps)), a1 = kPi * (1 - float(i + 1) / float(steps));
        Vec2 p0{opening * std::cos(a0), spring + opening * std::sin(a0)};
        Vec2 p1{opening * std::cos(a1), spring + opening * std::sin(a1)};
        s.prism({p0, p1, {p1.x, top}, {p0.x, top}}, {0, 0, 0}, depth, P::stone);
        // The arch ring of lighter dressed stone, standing a little proud of the face.
        Vec2 q0 = p0 * 1.0f + glm::normalize(p0 - Vec2(0, spring)) * 0.6f;
        // Pushes the point 0.6 outwards from the arch's centre, so the ring covers radii 3.0 to
        // 3.6.
        Vec2 q1 = p1 * 1.0f + glm::normalize(p1 - Vec2(0, spring)) * 0.6f;
        s.prism({p0, p1, q1, q0}, {0, 0, -depth * 0.5f - 0.1f}, 0.2f, P::shade(P::stone, 1.12f));
    }
    // The shoulders fill the face beside the arch from spring up to top, standing on the pillars
    // with the same width, x 3 to 7 on each side.
    for (float side : {-1.0f, 1.0f}) {
        s.box({side * (width * 0.5f - opening) * 0.5f + side * opening, top * 0.5f + spring * 0.5f, 0},
              {width * 0.5f - opening, top - spring, depth}, P::stone);
        // Wing walls flare out towards the approaching line, holding back the hillside.
        s.box({side * (width * 0.5f + 1.55f), (base + top - 2) * 0.5f, -1.4f}, {3.8f, top - 2 - base, 1.2f},
              P::darkStone, {0, side * 35, 0});
    }
    s.box({0, top + 0.3f, -0.1f}, {width + 0.6f, 0.6f, depth + 0.4f}, P::shade(P::stone, 1.1f));
    // Scattered darker blocks break up the face.
    const Vec2 blocks[] = {{-5.5f, 1.0f}, {-4.2f, 6.5f}, {4.8f, 2.2f},
                           {5.6f, 7.8f},  {-2.6f, 8.9f}, {2.9f, 8.4f}};
    // The face is at z -0.8; these sit half sunk in it and stand out by 0.05. All of them lie
    // outside the arch ring.
    for (auto b : blocks)
        s.box({b.x, b.y, -depth * 0.5f - 0.02f}, {1.1f, 0.55f, 0.06f}, P::darkStone);
    // The bore: dark walls and a dark back so that the opening reads as deep.
    s.usePart("bore", Material::unlitColor({1, 1, 1, 1}));
    // The bore reaches 20 behind the face, towards +Z, so the hillside placed there has to be deep
    // enough to cover it. Being unlit, its black takes no light from the sun.
    for (float side : {-1.0f, 1.0f})
        s.box({side * (opening + 0.05f), spring * 0.5f, 10}, {0.1f, spring - base, 20}, P::black);
    s.cylinder({0, spring, 10}, opening + 0.02f, 20, 2, P::black, 14);
    s.box({0, (base + spring + opening) * 0.5f, 19.9f}, {2 * opening, spring + opening - base, 0.1f},
          P::black);
    return s.finish();
}

Model levelCrossing() {
    ModelSculptor s;
    // Road across the line (along X), level with the rails, planked between and beside them.
    for (float side : {-1.0f, 1.0f}) {
        s.box({side * 6.0f, -0.3f, 0}, {7.2f, 0.6f, 7.0f}, P::asphalt);
        s.box({side * 6.0f, 0.01f, 3.3f}, {7.2f, 0.02f, 0.15f}, P::white);
        s.box({side * 6.0f, 0.01f, -3.3f}, {7.2f, 0.02f, 0.15f}, P::white);
        // The planks cover x 0.85 to 2.15 and the middle one ends at 0.65, which leaves a slot 0.2
        // wide for each rail.
        s.box({side * 1.5f, -0.1f, 0}, {1.3f, 0.2f, 7.0f}, P::darkWood);
    }
    s.box({0, -0.1f, 0}, {1.3f, 0.2f, 7.0f}, P::darkWood);
    // Warning posts with crossbucks and twin lamps, one each side of the road.
    for (float side : {-1.0f, 1.0f}) {
        // Multiplying both coordinates by side puts the posts at diagonally opposite corners,
        // (3.2, -4.2) and (-3.2, 4.2). The road ends at z 3.5, so they stand 0.7 clear of it.
        Vec3 foot{side * 3.2f, 0, -side * 4.2f};
        s.cylinder(foot + Vec3(0, 1.8f, 0), 0.09f, 3.6f, 1, P::white, 8);
        for (float turn : {35.0f, -35.0f})
            s.box(foot + Vec3(0, 3.3f, 0), {1.8f, 0.28f, 0.05f}, P::white, {0, 0, turn});
        for (float turn : {35.0f, -35.0f})
            s.box(foot + Vec3(0, 3.3f, -0.03f), {1.6f, 0.12f, 0.03f}, P::red, {0, 0, turn});
        s.box(foot + Vec3(0, 2.4f, 0), {1.2f, 0.42f, 0.1f}, P::black);
        s.box(foot + Vec3(side * 0.75f, 1.0f, 0), {0.4f, 0.8f, 0.4f}, P::charcoal); // barrier drive
        s.usePart("warning_lamps", Material::unlitColor({1, 1, 1, 1}));
        for (float x : {-0.4f, 0.4f})
            s.cylinder(foot + Vec3(x, 2.4f, -side * 0.08f), 0.14f, 0.06f, 2, P::lampRed, 10);
        // Needed for the second pass of the loop, whose post and boards would otherwise go into
        // the unlit lamp part.
        s.useBody();
    }
    return s.finish();
}

Model crossingBarrier() {
    ModelSculptor s;
    const float length = 5.5f;
    const int stripes = 7;
    // The arm starts at the origin and reaches x 5.5, with the counterweight on the other side of
    // it, so turning the model about its origin swings it like a real barrier. Seven stripes, an
    // odd number, make both ends red.
    for (int i = 0; i < stripes; ++i) {
        float len = length / float(stripes);
        s.box({len * (float(i) + 0.5f), 0, 0}, {len, 0.14f, 0.1f}, (i % 2) ? P::white : P::red);
    }
    s.box({-0.35f, 0, 0}, {0.7f, 0.22f, 0.14f}, P::charcoal); // counterweight
    return s.finish();
}

Model signalModel(bool green) {
    ModelSculptor s;
    s.box({0, 0.2f, 0}, {0.7f, 0.4f, 0.7f}, P::concrete);
    s.cylinder({0, 2.8f, 0}, 0.09f, 5.2f, 1, P::steel, 8);
    s.box({0, 5.3f, 0}, {0.75f, 1.5f, 0.2f}, P::white);
    s.box({0, 5.3f, -0.04f}, {0.6f, 1.35f, 0.2f}, P::black);
    for (float y : {5.7f, 4.95f})
        s.box({0, y + 0.22f, -0.3f}, {0.42f, 0.06f, 0.34f}, P::black); // hoods
    for (float y = 0.8f; y < 4.4f; y += 0.4f)
        s.box({0, y, 0.16f}, {0.4f, 0.05f, 0.05f}, P::steel); // ladder
    // Both lamps are present in either state; the one that is off is only darkened, to 0.3 or 0.25
    // of its colour. The discs themselves are white, so the colour comes from the part's material.
    s.usePart("red_lamp", Material::unlitColor(green ? P::shade(P::lampRed, 0.3f) : P::lampRed));
    s.cylinder({0, 5.7f, -0.17f}, 0.17f, 0.06f, 2, {1, 1, 1, 1}, 12);
    s.usePart("green_lamp", Material::unlitColor(green ? P::lampGreen : P::shade(P::lampGreen, 0.25f)));
    s.cylinder({0, 4.95f, -0.17f}, 0.17f, 0.06f, 2, {1, 1, 1, 1}, 12);
    return s.finish();
}

Model bufferStop() {
    ModelSculptor s;
    for (float side : {-1.0f, 1.0f}) {
        s.box({side * 0.72f, 0.55f, 0}, {0.16f, 1.1f, 0.3f}, P::charcoal);
        // The stays are on the +Z side and the striped beam and its lamp on the -Z side, which is
        // the face a train meets.
        s.box({side * 0.72f, 0.4f, 1.0f}, {0.14f, 0.14f, 2.2f}, P::charcoal, {-22, 0, 0});
        s.cylinder({side * 0.85f, 0.9f, -0.3f}, 0.2f, 0.3f, 2, P::steel, 8);
    }
    s.box({0, 0.9f, -0.1f}, {2.6f, 0.45f, 0.3f}, P::red);
    for (float x : {-0.9f, -0.3f, 0.3f, 0.9f})
        s.box({x, 0.9f, -0.27f}, {0.3f, 0.46f, 0.04f}, P::white);
    s.useLamps();
    s.box({0, 1.35f, -0.1f}, {0.25f, 0.25f, 0.2f}, P::lampRed);
    return s.finish();
}

Model barrel() {
    ModelSculptor s;
    // Everything here must stay in the body part, because barrels() copies only the first part of
    // this model. The hoops are 0.015 wider than the barrel so that they show.
    s.cylinder({0, 0.45f, 0}, 0.32f, 0.9f, 1, P::orange, 12, true);
    for (float y : {0.15f, 0.45f, 0.75f})
        s.cylinder({0, y, 0}, 0.335f, 0.06f, 1, P::charcoal, 12, true);
    s.cylinder({0, 0.9f, 0}, 0.3f, 0.02f, 1, P::shade(P::orange, 0.8f), 12);
    return s.finish();
}

Model barrels() {
    ModelSculptor s;
    Model one = barrel();
    // Three barrels stand on the ground at least 0.72 apart, more than the 0.67 a hooped barrel
    // measures across, so they don't cut into each other. The fourth is raised by 0.9, one
    // barrel's height, to rest on them.
    const Vec3 spots[] = {{-0.4f, 0, 0}, {0.35f, 0, 0.1f}, {0, 0, -0.6f}, {0, 0.9f, -0.2f}};
    for (auto at : spots)
        s.mesh(one.parts.front().mesh, TransformMatrix::translation(at));
    return s.finish();
}

Model concreteBlock() {
    ModelSculptor s;
    Profile jersey{{-0.6f, 0}, {0.6f, 0}, {0.45f, 0.3f}, {0.2f, 1.0f}, {-0.2f, 1.0f}, {-0.45f, 0.3f}};
    s.prism(jersey, {0, 0, 0}, 3.0f, P::concrete);
    for (int i = 0; i < 5; ++i)
        for (float side : {-1.0f, 1.0f})
            s.box({side * 0.33f, 0.62f, -1.2f + float(i) * 0.6f}, {0.05f, 0.3f, 0.3f},
                  (i % 2) ? P::white : P::red, {0, 0, side * -20});
    return s.finish();
}

Model roadCar(Color paint) {
    ModelSculptor s;
    for (float z : {-1.3f, 1.3f})
        for (float x : {-0.8f, 0.8f}) {
            s.cylinder({x, 0.33f, z}, 0.33f, 0.24f, 0, P::black, 10);
            s.cylinder({x * 1.02f, 0.33f, z}, 0.16f, 0.25f, 0, P::silver, 8);
        }
    s.box({0, 0.7f, 0}, {1.7f, 0.6f, 4.1f}, paint);
    // The front of the car is +Z, as the lamps at the end show: warm ones there, red ones at -Z.
    Profile cabin{{-0.8f, 0}, {0.8f, 0}, {0.65f, 0.55f}, {-0.65f, 0.55f}};
    s.loft(cabin, -1.5f, cabin, 0.6f, {0, 1.0f, 0}, P::shade(paint, 1.05f));
    // Slightly wider than the cabin but shorter at both ends, so the glass shows along the sides
    // only; the windscreen is the separate tilted box.
    Profile glassBand{{-0.82f, 0.08f}, {0.82f, 0.08f}, {0.68f, 0.48f}, {-0.68f, 0.48f}};
    s.loft(glassBand, -1.45f, glassBand, 0.55f, {0, 1.0f, 0}, P::glass);
    s.box({0, 1.2f, 0.95f}, {1.3f, 0.45f, 0.7f}, P::glass, {-40, 0, 0});
    s.box({0, 0.55f, 2.07f}, {1.75f, 0.2f, 0.06f}, P::charcoal);
    s.useLamps();
    for (float x : {-0.6f, 0.6f})
        s.box({x, 0.8f, 2.06f}, {0.3f, 0.14f, 0.04f}, P::lampWarm);
    for (float x : {-0.65f, 0.65f})
        s.box({x, 0.82f, -2.06f}, {0.28f, 0.14f, 0.04f}, P::lampRed);
    return s.finish();
}

Model roadTruck(Color cab, Color cargo) {
    ModelSculptor s;
    for (float z : {-2.4f, -1.4f, 2.0f})
        for (float x : {-0.95f, 0.95f})
            s.cylinder({x, 0.45f, z}, 0.45f, 0.3f, 0, P::black, 10);
    s.box({0, 0.75f, 0}, {1.9f, 0.3f, 6.4f}, P::charcoal);
    s.box({0, 1.7f, 2.3f}, {2.2f, 1.9f, 1.8f}, cab);
    s.box({0, 2.1f, 3.21f}, {1.9f, 0.8f, 0.04f}, P::glass);
    // The load ends at z 1.3 and the cab begins at 1.4, which leaves a narrow gap between the two.
    s.box({0, 2.0f, -1.0f}, {2.4f, 2.4f, 4.6f}, cargo);
    s.box({0, 3.25f, -1.0f}, {2.4f, 0.1f, 4.6f}, P::shade(cargo, 0.8f));
    s.useLamps();
    for (float x : {-0.8f, 0.8f})
        s.box({x, 1.0f, 3.21f}, {0.3f, 0.2f, 0.04f}, P::lampWarm);
    return s.finish();
}

Model house(Color walls, Color roof) {
    ModelSculptor s;
    s.box({0, 0.2f, 0}, {6.3f, 0.4f, 8.3f}, P::darkStone);
    s.box({0, 2.0f, 0}, {6.0f, 3.6f, 8.0f}, walls);
    pitchedRoof(s, {0, 3.8f, 0}, 7.2f, 9.0f, 2.6f, roof);
    // The chimney starts at 4.7, below the roof's surface everywhere under it (about 5.0 at its
    // outer edge), so no gap opens there; its top at 6.5 just clears the ridge at 6.4.
    s.box({1.6f, 5.6f, 2.2f}, {0.7f, 1.8f, 0.7f}, P::darkRed);
    for (float side : {-1.0f, 1.0f})
        windows(s, {0, 0, 0}, side, 3.02f, 3, 2.5f, 2.3f, {1.0f, 1.2f}, false);
    windows(s, {0, 0, 0}, 1, 4.02f, 2, 2.6f, 2.3f, {0.9f, 1.2f}, true);
    // The front wall has its door at x -1.3, so its one window is shifted to x 1.3 by moving the
    // wall's centre.
    windows(s, {1.3f, 0, 0}, -1, 4.02f, 1, 2.6f, 2.3f, {0.9f, 1.2f}, true);
    s.box({-1.3f, 1.3f, -4.02f}, {1.0f, 2.2f, 0.08f}, P::darkWood);
    s.box({-1.3f, 2.6f, -4.4f}, {1.6f, 0.1f, 0.8f}, roof);
    return s.finish();
}

Model shop() {
    ModelSculptor s;
    s.box({0, 2.2f, 0}, {10.0f, 4.4f, 7.0f}, P::shade(P::cream, 0.97f));
    s.box({0, 4.5f, 0}, {10.3f, 0.35f, 7.3f}, P::terracotta);
    s.box({0, 1.4f, -3.52f}, {8.6f, 2.0f, 0.06f}, P::glass);
    // Eight awning strips of 1.26 cover about x -5.03 to 5.05, the full width of the shop, in
    // alternating colours.
    for (int i = 0; i < 8; ++i)
        s.box({-4.4f + float(i) * 1.26f, 3.1f, -4.0f}, {1.26f, 0.12f, 1.2f}, (i % 2) ? P::white : P::teal,
              {-18, 0, 0});
    s.box({0, 3.85f, -3.55f}, {6.0f, 0.6f, 0.1f}, P::teal);
    windows(s, {0, 0, 0}, 1, 3.52f, 3, 3.0f, 2.4f, {1.4f, 1.4f}, true);
    return s.finish();
}

Model warehouse() {
    ModelSculptor s;
    s.box({0, 3.5f, 0}, {14.0f, 7.0f, 24.0f}, P::shade(P::rust, 1.15f));
    // Ribs at every whole step from z -11.5 to 11.5, 24 on each side; the limit of 11.6 includes
    // the last.
    for (float z = -11.5f; z <= 11.6f; z += 1.0f)
        for (float side : {-1.0f, 1.0f})
            s.box({side * 7.02f, 3.5f, z}, {0.06f, 7.0f, 0.12f}, P::rust);
    Profile roof{{-7.6f, 0}, {7.6f, 0}, {0, 2.4f}};
    s.prism(roof, {0, 7.0f, 0}, 24.6f, P::slate);
    // The doors reach x 7.1 and the ribs only 7.05, so the ribs behind a door stay hidden.
    for (float side : {-1.0f, 1.0f})
        s.box({side * 7.05f, 2.4f, 3.0f}, {0.1f, 4.6f, 5.0f}, P::steel);
    windows(s, {0, 0, 0}, -1, 12.02f, 3, 4.0f, 5.0f, {2.0f, 1.0f}, true);
    return s.finish();
}

Model waterTower() {
    ModelSculptor s;
    for (float x : {-1.4f, 1.4f})
        for (float z : {-1.4f, 1.4f})
            s.box({x, 3.0f, z}, {0.3f, 6.0f, 0.3f}, P::darkWood);
    s.box({0, 3.0f, 0}, {3.2f, 0.2f, 0.2f}, P::darkWood, {0, 0, 40});
    s.box({0, 3.0f, 0}, {0.2f, 0.2f, 3.2f}, P::darkWood, {40, 0, 0});
    // The tank fills y 5.9 to 8.5: it overlaps the tops of the legs by 0.1, and the roof cone is
    // placed at its upper edge.
    s.cylinder({0, 7.2f, 0}, 2.2f, 2.6f, 1, P::wood, 12, true);
    for (float y : {6.3f, 7.2f, 8.1f})
        s.cylinder({0, y, 0}, 2.25f, 0.1f, 1, P::charcoal, 12, true);
    s.cone({0, 8.5f, 0}, 2.5f, 1.4f, P::slate, 12);
    s.box({0, 6.6f, -2.6f}, {0.3f, 0.3f, 1.6f}, P::charcoal, {-25, 0, 0});
    return s.finish();
}

// The table lives inside the function so that it is built on the first call, which comes during
// static initialisation from the registration at the end. Its entries are functions, so each build
// sculpts a new model with the arguments fixed here.
const std::map<std::string, std::function<Model()>>& scenery() {
    static const std::map<std::string, std::function<Model()>> table{
        {"track_straight", [] { return PieceModels::track(straightLine(100)); }},
        {"track_curve_left", [] { return PieceModels::track(curve(200, 30, -1)); }},
        {"track_curve_right", [] { return PieceModels::track(curve(200, 30, 1)); }},
        {"terrain_hills", [] { return PieceModels::terrain(); }},
        // Coarse ground for what stands far off or is stretched over kilometres: a level's
        // surroundings would cost ten times the triangles of the rest of the view otherwise.
        {"terrain_far_hills",
         [] {
             TerrainStyle coarse;
             coarse.cells = 16;
             return PieceModels::terrain(coarse);
         }},
        {"terrain_plain",
         [] {
             TerrainStyle coarse;
             coarse.cells = 24;
             coarse.hillHeight = 8;
             coarse.seed = 21;
             return PieceModels::terrain(coarse);
         }},
        {"terrain_meadow",
         [] {
             // The same hill height and seed as the plain, but with the default number of cells.
             TerrainStyle gentle;
             gentle.hillHeight = 8;
             gentle.seed = 21;
             return PieceModels::terrain(gentle);
         }},
        {"tree_pine", [] { return pineTree(7, P::pine); }},
        {"tree_pine_tall", [] { return pineTree(11, P::shade(P::pine, 0.9f)); }},
        {"tree_round", [] { return roundTree(6, P::leaf); }},
        {"tree_round_autumn", [] { return roundTree(6, P::mix(P::orange, P::yellow, 0.35f)); }},
        {"bush", bush},
        {"rocks", rocks},
        {"station", station},
        {"bridge_steel", steelBridge},
        {"tunnel_portal", tunnelPortal},
        {"level_crossing", levelCrossing},
        {"crossing_barrier", crossingBarrier},
        {"road_car_blue", [] { return roadCar(P::skyBlue); }},
        {"road_car_red", [] { return roadCar(P::red); }},
        {"road_truck", [] { return roadTruck(P::yellow, P::white); }},
        {"signal_red", [] { return SceneryModels::signal(false); }},
        {"signal_green", [] { return SceneryModels::signal(true); }},
        {"buffer_stop", bufferStop},
        {"hurdle_barrel", barrel},
        {"hurdle_barrels", barrels},
        {"hurdle_block", concreteBlock},
        {"building_house", [] { return house(P::cream, P::terracotta); }},
        {"building_house_blue", [] { return house(P::mix(P::skyBlue, P::white, 0.45f), P::slate); }},
        {"building_shop", shop},
        {"building_warehouse", warehouse},
        {"water_tower", waterTower},
    };
    return table;
}

} // namespace

// The names come out in alphabetical order, since the table is a std::map.
std::vector<std::string> SceneryModels::names() {
    std::vector<std::string> out;
    for (const auto& [name, make] : scenery())
        out.push_back(name);
    return out;
}

// An unknown name gives an empty Model, not an error, so a misspelt one shows up only as a missing
// object.
Model SceneryModels::build(const std::string& name) {
    auto found = scenery().find(name);
    return found == scenery().end() ? Model{} : found->second();
}

Model SceneryModels::signal(bool green) {
    return signalModel(green);
}

namespace {

// Exists for its initialiser alone, which registers the models before main's code needs them;
// nothing reads the value.
[[maybe_unused]] const bool registered = ModelLibrary::add(SceneryModels::names(), SceneryModels::build);

} // namespace

} // namespace rd
