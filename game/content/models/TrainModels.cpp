/*
 * Builds the engines and cars of the railway from boxes, cylinders, prisms and lofts, and
 * registers them by name with the ModelLibrary. Each vehicle function fills a ModelSculptor of its
 * own, calling shared helpers for wheels, bogies, buffers, windows and lamps, and returns the
 * finished model. X runs across the vehicle, Y up from the rail tops and Z along it with an
 * engine's front at +Z, so a "facing" of 1 means the front end and -1 the rear. The vehicles()
 * table ties names to these functions; build() looks a name up there and runs its function, so a
 * model's geometry is made only on request.
 */
#include "game/content/models/TrainModels.h"

#include "platform/render/ModelLibrary.h"
#include "platform/render/ModelSculptor.h"
#include "platform/render/Palette.h"
#include "platform/render/TransformMatrix.h"

#include <cmath>
#include <functional>
#include <map>

namespace rd {
namespace {

using P = Palette;
using Profile = std::vector<Vec2>;

// Half the distance between the wheels of an axle: 2 * 0.72 = 1.44, next to the gauge of 1.435 m.
// The 0.14 wide treads therefore reach from x = 0.65 to 0.79.
constexpr float kWheelX = 0.72f; // wheel treads sit on the rails of standard gauge

// A cross-section with straight sides and a roof that curves over in a few facets,
// counter-clockwise from the bottom-left corner.
Profile roofedProfile(float halfWidth, float bottom, float eaves, float top, int roofSteps = 3) {
    // The bottom-left corner has to stay the first point, because scaled() takes the height of the
    // bottom from it.
    Profile p{{-halfWidth, bottom}, {halfWidth, bottom}};
    // Climbs the right side from the eaves to the top. The first point is exactly (halfWidth,
    // eaves). roofSteps must be at least 1, since it is the divisor.
    for (int i = 0; i <= roofSteps; ++i) {
        float a = float(i) / float(roofSteps) * 1.5707963f;
        // The 0.85 stops the curve short of the centre line: at the last step the cosine is taken
        // of 76.5 degrees, so x is still 0.23 * halfWidth. That leaves a narrow flat ridge rather
        // than two points on the same spot. With halfWidth 1.45, eaves 3.55, top 4.05 and 3 steps
        // the points are (1.45, 3.55), (1.31, 3.80), (0.91, 3.98) and (0.34, 4.05).
        p.push_back({halfWidth * std::cos(a * 0.85f), eaves + (top - eaves) * std::sin(a)});
    }
    // Runs the same steps backwards with x negated, from ridge down to the left eaves, which keeps
    // the outline counter-clockwise. A profile has 2 + 2 * (roofSteps + 1) points, so 10 for 3
    // steps.
    for (int i = roofSteps; i >= 0; --i) {
        float a = float(i) / float(roofSteps) * 1.5707963f;
        p.push_back({-halfWidth * std::cos(a * 0.85f), eaves + (top - eaves) * std::sin(a)});
    }
    return p;
}

// The profile squeezed towards its bottom centre: width and height scaled, then lifted.
Profile scaled(const Profile& p, float sx, float sy, float lift = 0) {
    // The number and order of the points stay as they were, so each corner has its counterpart
    // when a loft joins a profile to its scaled copy.
    Profile out;
    // Needs a profile that isn't empty and whose first point lies at the bottom. Heights are
    // scaled from here, so without a lift the floor line stays level: bottom 1.32 and top 4.05
    // with sy 0.62 give a new top of 1.32 + 2.73 * 0.62 = 3.01.
    float bottom = p.front().y;
    for (auto q : p)
        out.push_back({q.x * sx, bottom + (q.y - bottom) * sy + lift});
    return out;
}

// One axle with its two wheels. The centre is put at the height of the radius, so that wheels of
// any size touch the rails at y = 0.
void wheelset(ModelSculptor& s, float z, float radius, Color wheel) {
    for (float side : {-1.0f, 1.0f}) {
        s.cylinder({side * kWheelX, radius, z}, radius, 0.14f, 0, wheel, 12);
        // The hub cap sits 0.09 further out than the wheel's middle, so it shows beyond the
        // tread's outer face at 0.79.
        s.cylinder({side * (kWheelX + 0.09f), radius, z}, radius * 0.32f, 0.05f, 0, P::steel, 8);
    }
    // The axle ends at x = 0.75, inside the wheels, so its end faces stay hidden.
    s.cylinder({0, radius, z}, 0.08f, 1.5f, 0, P::charcoal, 6);
}

// A bogie: its wheelsets, side frames with springs, and the bolster the body rests on.
void bogie(ModelSculptor& s, float z, int axles, float wheelbase, float radius, Color frame) {
    for (int a = 0; a < axles; ++a) {
        // Spreads the axles evenly about z, with wheelbase as the distance between the outermost
        // two. Three axles over 3.8 at z = 7.0 stand at 5.1, 7.0 and 8.9. A single axle goes in
        // the middle, which also avoids dividing by zero.
        float t = axles == 1 ? 0 : float(a) / float(axles - 1) - 0.5f;
        wheelset(s, z + t * wheelbase, radius, P::charcoal);
    }
    // The wheels reach one radius beyond the outer axles; the extra 0.2 of a radius lets the frame
    // pass them slightly at both ends. A wheelbase of 2.5 and radius 0.5 give 3.6 against 3.5 over
    // the wheels.
    float length = wheelbase + radius * 2.2f;
    for (float side : {-1.0f, 1.0f}) {
        s.box({side * 0.95f, radius + 0.05f, z}, {0.14f, 0.42f, length}, frame);
        s.box({side * 0.98f, radius + 0.32f, z}, {0.10f, 0.16f, 0.5f}, P::steel); // spring pack
    }
    // Reaches to x = 1.0 on each side, so it meets both side frames at 0.95 and ties them
    // together.
    s.box({0, radius + 0.33f, z}, {2.0f, 0.22f, 0.6f}, frame);
}

// Two buffers and a coupler at one end. z is the face of the vehicle's end and facing, 1 or -1,
// the direction outwards. Everything grows out from z: the buffer heads end about 0.45 beyond it
// and the coupler 0.5, which counts towards the length of the vehicle.
void buffers(ModelSculptor& s, float z, float y, float facing) {
    for (float side : {-1.0f, 1.0f}) {
        s.cylinder({side * 0.85f, y, z + facing * 0.2f}, 0.09f, 0.4f, 2, P::steel, 6);
        s.cylinder({side * 0.85f, y, z + facing * 0.42f}, 0.2f, 0.05f, 2, P::charcoal, 8);
    }
    s.box({0, y - 0.05f, z + facing * 0.25f}, {0.2f, 0.2f, 0.5f}, P::charcoal); // coupler
}

// A row of windows on both sides of a body of the given half width.
void windowRow(ModelSculptor& s, float halfWidth, float y, float height, float zFrom, float zTo, float width,
               float gap, Color glass = P::glass) {
    // z is the middle of a pane, and panes are set from zFrom for as long as a whole one fits, so
    // space left over stays at the zTo end. From -7.6 to 7.6 with panes of 1.3 and gaps of 0.5
    // there are 8 panes, the last ending at 6.3. The 1e-3 absorbs rounding where a range holds
    // exactly one pane, such as 6.3 to 7.2 with width 0.9. Width plus gap must be above zero or
    // the loop would not end.
    for (float z = zFrom + width * 0.5f; z + width * 0.5f <= zTo + 1e-3f; z += width + gap)
        for (float side : {-1.0f, 1.0f})
            s.box({side * (halfWidth + 0.015f), y, z}, {0.04f, height, width}, glass);
}

// A stripe along both sides, sunk 0.005 into the wall and standing 0.025 out of it, so that its
// face doesn't coincide with the wall. Window panes stand out 0.035 and so stay in front of a band
// they cross. The box is straight, so the range should cover only a stretch where the body keeps
// its width.
void sideBand(ModelSculptor& s, float halfWidth, float y, float height, float zFrom, float zTo, Color color) {
    for (float side : {-1.0f, 1.0f})
        s.box({side * (halfWidth + 0.01f), y, (zFrom + zTo) * 0.5f}, {0.03f, height, zTo - zFrom}, color);
}

// Lamps at one end: white head lamps go into the "head_lamps" part and red tail lamps into
// "tail_lamps", so that the train can light each end as it runs.
void headlamps(ModelSculptor& s, float z, float y, float spread, float facing, Color color) {
    // The lamp's colour alone picks the part: strong red with little green means a tail lamp, and
    // any other colour a head lamp. A new lamp colour has to fall on the right side of this test,
    // or the lamp lands in the other end's part.
    s.usePart(color.r > 0.9f && color.g < 0.5f ? "tail_lamps" : "head_lamps",
              Material::unlitColor({1, 1, 1, 1}));
    for (float side : {-1.0f, 1.0f})
        s.cylinder({side * spread, y, z + facing * 0.03f}, 0.13f, 0.08f, 2, color, 8);
    // Back to the body, since callers go on adding shapes after the lamps; without this, buffers
    // and windows would end up in the lamp part.
    s.useBody();
}

// Fans on the roof's centre line, spread evenly from zFrom to zTo with one at each end: 3 fans
// from -6.5 to -2.5 stand at -6.5, -4.5 and -2.5. A single fan goes at zFrom, as the spacing would
// divide by zero.
void roofFans(ModelSculptor& s, float y, float zFrom, float zTo, int count) {
    for (int i = 0; i < count; ++i) {
        float z = count == 1 ? zFrom : zFrom + (zTo - zFrom) * float(i) / float(count - 1);
        s.cylinder({0, y + 0.06f, z}, 0.5f, 0.12f, 1, P::charcoal, 10);
        // The dark disc ends at y + 0.13, just above the ring's top at y + 0.12, so it is seen
        // inside the ring.
        s.cylinder({0, y + 0.1f, z}, 0.36f, 0.06f, 1, P::black, 10);
    }
}

// A rail on each side with its top bar at height y, carried by posts that reach down 0.9. Choose y
// as the walkway's height plus 0.9: on the hood unit, 2.3 brings the posts down to the deck's top
// at 1.4.
void handrails(ModelSculptor& s, float halfWidth, float y, float zFrom, float zTo, Color color) {
    for (float side : {-1.0f, 1.0f}) {
        s.box({side * halfWidth, y, (zFrom + zTo) * 0.5f}, {0.05f, 0.05f, zTo - zFrom}, color);
        // Steps of a sixth of the length give 7 posts whatever the length, and the 1e-3 keeps the
        // last one when rounding adds up. zTo has to be greater than zFrom: with equal ends the
        // step would be 0 and the loop would not end.
        for (float z = zFrom; z <= zTo + 1e-3f; z += (zTo - zFrom) / 6.0f)
            s.box({side * halfWidth, y - 0.45f, z}, {0.05f, 0.9f, 0.05f}, color);
    }
}

// A pantograph folded half up, its base on the roof at height y.
void pantograph(ModelSculptor& s, float y, float z) {
    // The insulators are 0.24 tall and stand on y, lifting the frame clear of the roof.
    for (float side : {-0.5f, 0.5f})
        s.cylinder({side, y + 0.12f, z}, 0.08f, 0.24f, 1, P::white, 6);
    s.box({0, y + 0.26f, z}, {1.2f, 0.06f, 0.5f}, P::charcoal);
    s.box({0, y + 0.55f, z - 0.45f}, {0.08f, 0.06f, 1.2f}, P::charcoal, {-30, 0, 0});
    s.box({0, y + 0.9f, z - 0.35f}, {0.08f, 0.06f, 1.1f}, P::charcoal, {35, 0, 0});
    // The contact strip, the highest point of the vehicle at about y + 1.13. The offsets along z
    // are fixed, so two pantographs on one roof lean the same way.
    s.box({0, y + 1.1f, z - 0.15f}, {1.6f, 0.06f, 0.12f}, P::steel);
}

// Six slanted black stripes across an end. They are 0.25 wide and 0.5 apart from x = -1.25 to
// 1.25, so the colour underneath shows through in gaps of about the same width. facing only moves
// them out of the face; the slant is the same at both ends.
void chevrons(ModelSculptor& s, float z, float y, float facing) {
    for (int i = 0; i < 6; ++i)
        s.box({-1.25f + float(i) * 0.5f, y, z + facing * 0.02f}, {0.25f, 0.3f, 0.04f}, P::black, {0, 0, 35});
}

// --- locomotives --------------------------------------------------------------------------

// A streamlined cab unit: full-width body, raked windscreen and a rounded nose.
Model dieselCabUnit(Color paint, Color band) {
    ModelSculptor s;
    s.box({0, 1.15f, 0}, {2.9f, 0.35f, 16.6f}, P::charcoal);
    s.box({0, 0.8f, -0.3f}, {2.2f, 0.6f, 4.6f}, P::charcoal); // fuel tank
    bogie(s, 5.4f, 2, 2.5f, 0.5f, P::charcoal);
    bogie(s, -5.4f, 2, 2.5f, 0.5f, P::charcoal);
    Profile body = roofedProfile(1.45f, 1.32f, 3.55f, 4.05f);
    // The prism is centred on its offset, so it runs from -8.4 to 4.8. The lofts start where it
    // stops and follow on at 6.4 and 8.4; to move one of these joints, change the numbers on both
    // sides of it.
    s.prism(body, {0, 0, -1.8f}, 13.2f, paint);
    // Full width but lower, so the roof drops from 4.05 to 3.01 between z = 4.8 and 6.4 and makes
    // the rake that carries the windscreen.
    Profile screenTop = scaled(body, 1.0f, 0.62f);
    s.loft(body, 4.8f, screenTop, 6.4f, {0, 0, 0}, paint);
    s.loft(screenTop, 6.4f, scaled(body, 0.72f, 0.5f), 8.4f, {0, 0, 0}, paint);
    // Windscreen on the rake, cab side windows, the band and the grilles of the engine room.
    for (float side : {-1.0f, 1.0f})
        s.box({side * 0.55f, 3.5f, 5.62f}, {0.85f, 0.05f, 1.0f}, P::glass, {38, 0, 0});
    windowRow(s, 1.45f, 3.15f, 0.55f, 3.4f, 4.4f, 1.0f, 0.2f);
    // Ends at 6.4 because the body keeps its half width of 1.45 only that far; beyond it the nose
    // narrows and a straight band would stand off it.
    sideBand(s, 1.45f, 2.35f, 0.3f, -8.3f, 6.4f, band);
    for (int i = 0; i < 4; ++i)
        for (float side : {-1.0f, 1.0f})
            s.box({side * 1.47f, 3.0f, -6.5f + float(i) * 2.2f}, {0.03f, 0.7f, 1.4f}, P::shade(paint, 0.6f));
    roofFans(s, 4.05f, -6.5f, -2.5f, 3);
    s.box({0, 2.05f, 8.3f}, {1.8f, 0.22f, 0.25f}, band); // nose band
    headlamps(s, 8.38f, 2.45f, 0.0f, 1, P::lampWarm);
    headlamps(s, 8.3f, 1.75f, 0.9f, 1, P::lampWarm);
    headlamps(s, -8.42f, 1.8f, 1.0f, -1, P::lampRed);
    // Buffers go on the rear only; the front is closed by the nose.
    buffers(s, -8.3f, 1.1f, -1);
    return s.finish();
}

// A road-switcher: narrow long hood, tall cab near the front, short hood and open walkways.
Model dieselHoodUnit(Color paint, Color trim) {
    ModelSculptor s;
    s.box({0, 1.3f, 0}, {3.0f, 0.2f, 16.6f}, P::charcoal);
    s.box({0, 0.95f, 0}, {2.4f, 0.5f, 15.0f}, P::charcoal);
    s.box({0, 0.75f, 0}, {2.0f, 0.6f, 4.0f}, P::black);
    bogie(s, 5.3f, 2, 2.4f, 0.5f, P::charcoal);
    bogie(s, -5.3f, 2, 2.4f, 0.5f, P::charcoal);
    // The long hood is only 1.9 wide on a 3.0 wide deck, which leaves the walkways that the
    // handrails below run along.
    s.box({0, 2.5f, -2.6f}, {1.9f, 2.2f, 10.2f}, paint);
    s.box({0, 3.62f, -2.6f}, {1.7f, 0.08f, 10.0f}, P::shade(paint, 0.85f));
    s.box({0, 2.85f, 4.45f}, {3.0f, 3.0f, 3.0f}, paint);
    s.prism(roofedProfile(1.55f, 4.3f, 4.35f, 4.6f, 2), {0, 0, 4.45f}, 3.2f, P::charcoal);
    // The short hood reaches from the cab's front at 5.95 to 8.15. Its top at 3.0 stays below the
    // front windows, which start at 3.15.
    s.box({0, 2.2f, 7.05f}, {1.9f, 1.6f, 2.2f}, paint);
    for (float side : {-1.0f, 1.0f})
        s.box({side * 0.6f, 3.55f, 5.96f}, {0.9f, 0.8f, 0.04f}, P::glass);
    windowRow(s, 1.5f, 3.6f, 0.75f, 3.4f, 5.6f, 0.9f, 0.3f);
    for (float side : {-1.0f, 1.0f})
        s.box({side * 0.6f, 3.55f, 2.94f}, {0.9f, 0.7f, 0.04f}, P::glass);
    for (int i = 0; i < 6; ++i)
        for (float side : {-1.0f, 1.0f})
            s.box({side * 0.96f, 2.7f, -7.0f + float(i) * 1.6f}, {0.03f, 1.2f, 0.9f}, P::shade(paint, 0.7f));
    handrails(s, 1.45f, 2.3f, -7.8f, 2.8f, trim);
    handrails(s, 1.45f, 2.3f, 6.0f, 8.2f, trim);
    s.box({0, 3.8f, -0.5f}, {0.4f, 0.3f, 0.6f}, P::black); // exhaust stack
    sideBand(s, 1.5f, 1.3f, 0.2f, -8.3f, 8.3f, trim);
    chevrons(s, 8.3f, 1.3f, 1);
    headlamps(s, 8.17f, 2.8f, 0.0f, 1, P::lampWarm);
    headlamps(s, -7.72f, 3.3f, 0.0f, -1, P::lampRed);
    buffers(s, 8.3f, 1.0f, 1);
    buffers(s, -8.3f, 1.0f, -1);
    return s.finish();
}

// A tender engine: long boiler with chimney and dome, big coupled drivers, cab at the back.
Model steamTenderEngine(Color paint, Color accent) {
    ModelSculptor s;
    s.box({0, 1.15f, 0.2f}, {1.9f, 0.5f, 11.0f}, P::charcoal);
    for (float z : {5.7f, -5.3f})
        s.box({0, 1.15f, z}, {2.8f, 0.5f, 0.22f}, accent);
    // The drivers are drawn here rather than with wheelset(), as they have their own colour, a
    // rounder tread of 16 sides and a hub of fixed size. Their radius of 0.85 is again the height
    // of the axle.
    for (float z : {-1.9f, 0.1f, 2.1f}) {
        for (float side : {-1.0f, 1.0f}) {
            s.cylinder({side * kWheelX, 0.85f, z}, 0.85f, 0.14f, 0, accent, 16);
            s.cylinder({side * (kWheelX + 0.09f), 0.85f, z}, 0.22f, 0.06f, 0, P::steel, 8);
        }
        s.cylinder({0, 0.85f, z}, 0.09f, 1.5f, 0, P::charcoal, 6);
    }
    // The coupling rods run from z = -2.1 to 2.3, a little past the outer drivers at -1.9 and 2.1,
    // and lie just outside the hubs. Move the drivers and the rods have to follow.
    for (float side : {-1.0f, 1.0f})
        s.box({side * 0.86f, 0.75f, 0.1f}, {0.06f, 0.12f, 4.4f}, P::silver);
    for (float z : {4.3f, 5.1f})
        wheelset(s, z, 0.42f, P::charcoal);
    wheelset(s, -3.9f, 0.5f, P::charcoal);
    for (float side : {-1.0f, 1.0f}) {
        s.cylinder({side * 1.05f, 1.0f, 4.6f}, 0.36f, 1.3f, 2, P::charcoal, 10); // cylinders
        s.box({side * 1.25f, 1.5f, 1.2f}, {0.55f, 0.08f, 7.6f}, paint);          // running board
        s.box({side * 1.5f, 1.36f, 1.2f}, {0.04f, 0.22f, 7.6f}, accent);
    }
    s.cylinder({0, 2.35f, 1.1f}, 0.86f, 6.8f, 2, paint, 16, true);
    for (float z : {-1.6f, 0.6f, 2.8f})
        s.cylinder({0, 2.35f, z}, 0.88f, 0.08f, 2, P::brass, 16, true);
    // The smokebox takes over where the boiler ends at z = 4.5 and is slightly thicker, 0.9
    // against 0.86.
    s.cylinder({0, 2.35f, 5.05f}, 0.9f, 1.1f, 2, P::charcoal, 16, true);
    s.cylinder({0, 2.35f, 5.62f}, 0.72f, 0.08f, 2, P::black, 16);
    s.cylinder({0, 3.55f, 5.0f}, 0.27f, 1.1f, 1, P::charcoal, 10, true);
    s.cylinder({0, 4.08f, 5.0f}, 0.34f, 0.14f, 1, P::charcoal, 10, true);
    s.cylinder({0, 3.3f, 1.9f}, 0.36f, 0.5f, 1, paint, 10, true);
    // The sphere shares the radius of the cylinder below and is centred on its top, so the upper
    // half forms the dome's rounded cap.
    s.sphere({0, 3.55f, 1.9f}, 0.36f, P::brass, 3, 10);
    s.cylinder({0, 3.25f, -0.2f}, 0.3f, 0.4f, 1, paint, 10, true);
    s.box({0, 2.75f, -3.5f}, {2.6f, 2.7f, 2.2f}, paint);
    s.prism(roofedProfile(1.4f, 4.1f, 4.15f, 4.45f, 2), {0, 0, -3.5f}, 2.6f, P::charcoal);
    windowRow(s, 1.3f, 3.35f, 0.8f, -4.2f, -2.9f, 0.7f, 0.2f, P::black);
    for (float side : {-1.0f, 1.0f})
        s.box({side * 0.75f, 3.5f, -2.38f}, {0.5f, 0.5f, 0.04f}, P::glass);
    s.box({0, 2.2f, -3.5f}, {2.64f, 0.12f, 2.24f}, accent);
    headlamps(s, 5.72f, 3.35f, 0.0f, 1, P::lampWarm);
    // Front buffers only, and no tail lamps on this engine: the back is meant for the tender,
    // whose own model carries the rear buffers and the red lamp.
    buffers(s, 5.8f, 1.15f, 1);
    return s.finish();
}

// A tank engine: short, with water tanks beside the boiler and a coal bunker behind the cab.
Model steamTankEngine(Color paint, Color lining) {
    ModelSculptor s;
    s.box({0, 1.05f, 0}, {1.9f, 0.45f, 8.2f}, P::charcoal);
    for (float z : {4.15f, -4.15f})
        s.box({0, 1.1f, z}, {2.7f, 0.45f, 0.2f}, P::red);
    for (float z : {-1.6f, 0.0f, 1.6f}) {
        for (float side : {-1.0f, 1.0f}) {
            s.cylinder({side * kWheelX, 0.65f, z}, 0.65f, 0.14f, 0, P::charcoal, 14);
            s.cylinder({side * (kWheelX + 0.09f), 0.65f, z}, 0.18f, 0.06f, 0, P::red, 8);
        }
        s.cylinder({0, 0.65f, z}, 0.08f, 1.5f, 0, P::charcoal, 6);
    }
    for (float side : {-1.0f, 1.0f})
        s.box({side * 0.86f, 0.55f, 0}, {0.06f, 0.1f, 3.4f}, P::silver);
    s.cylinder({0, 2.2f, 1.2f}, 0.72f, 4.4f, 2, paint, 14, true);
    s.cylinder({0, 2.2f, 3.55f}, 0.76f, 0.7f, 2, P::charcoal, 14, true);
    s.cylinder({0, 3.2f, 3.5f}, 0.22f, 1.0f, 1, P::charcoal, 10, true);
    s.cylinder({0, 3.75f, 3.5f}, 0.3f, 0.14f, 1, P::brass, 10, true);
    s.cylinder({0, 3.05f, 1.2f}, 0.3f, 0.4f, 1, P::brass, 10, true);
    for (float side : {-1.0f, 1.0f}) {
        // The tanks start at x = 0.59, inside the boiler's radius of 0.72, so no gap opens between
        // them. Their outer face at 1.31 is where the lining strips lie.
        s.box({side * 0.95f, 2.05f, 0.6f}, {0.72f, 1.55f, 3.6f}, paint);
        s.box({side * 1.32f, 2.5f, 0.6f}, {0.02f, 0.06f, 3.3f}, lining);
        s.box({side * 1.32f, 1.55f, 0.6f}, {0.02f, 0.06f, 3.3f}, lining);
    }
    s.box({0, 2.55f, -2.2f}, {2.5f, 2.5f, 2.0f}, paint);
    s.prism(roofedProfile(1.35f, 3.8f, 3.85f, 4.15f, 2), {0, 0, -2.2f}, 2.3f, P::charcoal);
    windowRow(s, 1.25f, 3.2f, 0.7f, -2.8f, -1.6f, 0.6f, 0.2f, P::black);
    for (float side : {-1.0f, 1.0f})
        s.box({side * 0.7f, 3.3f, -1.18f}, {0.45f, 0.45f, 0.04f}, P::glass);
    s.box({0, 2.0f, -3.6f}, {2.3f, 1.5f, 0.9f}, paint);
    // Starts at 2.7, slightly below the bunker's top at 2.75, so the coal looks as if it sits in
    // the bunker.
    s.box({0, 2.85f, -3.6f}, {2.0f, 0.3f, 0.8f}, P::black); // coal
    headlamps(s, 3.95f, 2.9f, 0.0f, 1, P::lampWarm);
    buffers(s, 4.2f, 1.1f, 1);
    buffers(s, -4.2f, 1.1f, -1);
    return s.finish();
}

// A box-cab electric: slab sides, flat ends with yellow warning panels and two pantographs.
Model electricBoxCab(Color paint, Color band) {
    ModelSculptor s;
    s.box({0, 1.15f, 0}, {2.9f, 0.35f, 15.6f}, P::charcoal);
    bogie(s, 4.9f, 2, 2.6f, 0.55f, P::charcoal);
    bogie(s, -4.9f, 2, 2.6f, 0.55f, P::charcoal);
    Profile body{{-1.5f, 1.32f}, {1.5f, 1.32f}, {1.45f, 3.7f}, {1.2f, 4.0f}, {-1.2f, 4.0f}, {-1.45f, 3.7f}};
    s.prism(body, {0, 0, 0}, 15.0f, paint);
    s.box({0, 4.03f, 0}, {2.3f, 0.08f, 13.0f}, P::steel);
    for (float facing : {1.0f, -1.0f}) {
        s.box({0, 2.2f, facing * 7.51f}, {2.9f, 1.5f, 0.04f}, P::yellow);
        for (float side : {-1.0f, 1.0f})
            s.box({side * 0.68f, 3.25f, facing * 7.52f}, {1.1f, 0.7f, 0.04f}, P::glass);
        // Only the place of the pantograph follows facing, so the two stand at z = 4.2 and -4.2
        // but aren't mirrored.
        pantograph(s, 4.05f, facing * 4.2f);
        buffers(s, facing * 7.5f, 1.1f, facing);
    }
    sideBand(s, 1.5f, 2.3f, 0.22f, -7.5f, 7.5f, band);
    // windowRow() serves here for the grilles, with a dark shade of the paint as glass: 9 panels
    // between the cabs. The two rows after it fit exactly one cab window each.
    windowRow(s, 1.47f, 3.3f, 0.5f, -5.5f, 5.5f, 0.8f, 0.45f, P::shade(paint, 0.55f));
    windowRow(s, 1.47f, 3.25f, 0.6f, 6.3f, 7.2f, 0.9f, 0.1f);
    windowRow(s, 1.47f, 3.25f, 0.6f, -7.2f, -6.3f, 0.9f, 0.1f);
    headlamps(s, 7.52f, 1.7f, 1.0f, 1, P::lampWarm);
    headlamps(s, -7.52f, 1.7f, 1.0f, -1, P::lampRed);
    return s.finish();
}

// A high-speed power car: low skirts, a long tapering nose and a window band.
Model highSpeedPowerCar(Color paint, Color stripe) {
    ModelSculptor s;
    // The bogies stand at 3.0 and -6.5 because the nose takes up the front: the straight body runs
    // from -9.5 to 3.5 and the tapering part on to 10.0.
    bogie(s, 3.0f, 2, 2.6f, 0.45f, P::charcoal);
    bogie(s, -6.5f, 2, 2.6f, 0.45f, P::charcoal);
    Profile body = roofedProfile(1.6f, 0.95f, 3.0f, 3.75f, 4);
    s.prism(body, {0, 0, -3.0f}, 13.0f, paint);
    // Three lofts in a row make the nose. Each begins with the same section and z at which the one
    // before ended, so the joints close; keep these pairs equal when changing the shape.
    s.loft(body, 3.5f, scaled(body, 0.92f, 0.86f), 6.5f, {0, 0, 0}, paint);
    s.loft(scaled(body, 0.92f, 0.86f), 6.5f, scaled(body, 0.7f, 0.55f), 8.8f, {0, 0, 0}, paint);
    // The lift raises the tip's underside from 0.95 to 1.05, so the nose curves up at the bottom
    // as well as down at the top.
    s.loft(scaled(body, 0.7f, 0.55f), 8.8f, scaled(body, 0.32f, 0.28f, 0.1f), 10.0f, {0, 0, 0}, paint);
    s.box({0, 3.05f, 7.3f}, {1.9f, 0.05f, 1.6f}, P::glass, {20, 0, 0});
    for (float side : {-1.0f, 1.0f}) {
        s.box({side * 1.61f, 0.75f, -3.0f}, {0.04f, 0.5f, 13.0f}, P::charcoal);
        // The stripes are turned by opposite small angles to mirror each other. Over a half length
        // of 8.0, 0.4 degrees moves an end by about 0.06.
        s.box({side * 1.62f, 1.7f, -1.5f}, {0.03f, 0.22f, 16.0f}, stripe, {0, side * -0.4f, 0});
    }
    windowRow(s, 1.6f, 2.55f, 0.45f, -9.2f, 3.2f, 1.3f, 0.25f);
    s.box({0, 1.55f, 9.55f}, {0.9f, 0.2f, 0.5f}, stripe);
    pantograph(s, 3.75f, -5.0f);
    headlamps(s, 9.45f, 1.35f, 0.5f, 1, P::lampWarm);
    headlamps(s, -9.52f, 1.4f, 1.1f, -1, P::lampRed);
    return s.finish();
}

// A small two-axle shunter: centre cab between low hoods, striped ends.
Model shunter(Color paint, Color cab) {
    ModelSculptor s;
    s.box({0, 1.05f, 0}, {2.8f, 0.35f, 8.6f}, P::charcoal);
    // Two wheelsets straight under the frame, without bogies; the long boxes that follow stand in
    // for the side frames.
    for (float z : {-2.0f, 2.0f})
        wheelset(s, z, 0.55f, P::charcoal);
    for (float side : {-1.0f, 1.0f})
        s.box({side * 0.95f, 0.65f, 0}, {0.12f, 0.5f, 6.0f}, P::charcoal);
    s.box({0, 2.65f, 0.3f}, {2.7f, 2.8f, 2.5f}, cab);
    s.box({0, 4.1f, 0.3f}, {2.9f, 0.12f, 2.8f}, P::white);
    for (float z : {1.57f, -0.97f})
        for (float side : {-1.0f, 1.0f})
            s.box({side * 0.62f, 3.3f, z}, {0.95f, 0.85f, 0.04f}, P::glass);
    windowRow(s, 1.35f, 3.3f, 0.85f, -0.7f, 1.3f, 0.9f, 0.2f);
    // The hoods differ in length, as the cab sits a little forward: this one ends at z = 4.35 and
    // the rear one at -4.05. The lamps at 4.37 and -4.07 follow these faces and not the even
    // frame.
    s.box({0, 1.95f, 2.95f}, {1.8f, 1.45f, 2.8f}, paint);
    s.box({0, 1.95f, -2.45f}, {1.8f, 1.45f, 3.2f}, paint);
    s.cylinder({0.45f, 3.0f, 3.4f}, 0.1f, 0.7f, 1, P::black, 6);
    for (float facing : {1.0f, -1.0f}) {
        chevrons(s, facing * 4.31f, 1.05f, facing);
        buffers(s, facing * 4.3f, 1.05f, facing);
    }
    handrails(s, 1.35f, 2.2f, 1.7f, 4.2f, P::white);
    handrails(s, 1.35f, 2.2f, -4.2f, -1.1f, P::white);
    headlamps(s, 4.37f, 2.2f, 0.5f, 1, P::lampWarm);
    headlamps(s, -4.07f, 2.2f, 0.5f, -1, P::lampRed);
    return s.finish();
}

// A heavy freight engine: long, six axles on two bogies, a cab with raked screen at each end.
Model heavyFreight(Color paint, Color ends) {
    ModelSculptor s;
    s.box({0, 1.2f, 0}, {3.0f, 0.4f, 20.6f}, P::charcoal);
    s.box({0, 0.8f, 0}, {2.2f, 0.7f, 6.0f}, P::black);
    bogie(s, 7.0f, 3, 3.8f, 0.5f, P::charcoal);
    bogie(s, -7.0f, 3, 3.8f, 0.5f, P::charcoal);
    Profile body{{-1.5f, 1.4f}, {1.5f, 1.4f}, {1.5f, 3.3f}, {1.2f, 4.1f}, {-1.2f, 4.1f}, {-1.5f, 3.3f}};
    s.prism(body, {0, 0, 0}, 17.0f, paint);
    // Has six points in the same order as the body, so the loft joins corner to corner. Up to y =
    // 3.0 it is also as wide as the body, which lets the side band run straight on to z = 10.0 and
    // -10.0.
    Profile nose{{-1.5f, 1.4f}, {1.5f, 1.4f}, {1.5f, 3.0f}, {1.2f, 3.3f}, {-1.2f, 3.3f}, {-1.5f, 3.0f}};
    for (float facing : {1.0f, -1.0f}) {
        // At the rear the loft runs towards falling z, from -8.5 to -10.0, so a change to loft()
        // has to keep both directions working.
        s.loft(body, facing * 8.5f, nose, facing * 10.0f, {0, 0, 0}, ends);
        // The roof falls 0.8 over 1.5 here, which is 28 degrees, and is at 3.81 where z = 9.05, so
        // the pane lies just on the slope. The sign of the angle follows facing because the rear
        // slopes the other way.
        s.box({0, 3.84f, facing * 9.05f}, {2.3f, 0.06f, 0.8f}, P::glass, {facing * 28, 0, 0});
        // The front end gets white lamps and the rear red ones, which also sorts them into the two
        // lamp parts.
        headlamps(s, facing * 10.02f, 2.4f, 0.9f, facing, facing > 0 ? P::lampWarm : P::lampRed);
        buffers(s, facing * 10.2f, 1.1f, facing);
    }
    roofFans(s, 4.1f, -6.0f, 6.0f, 5);
    sideBand(s, 1.5f, 1.55f, 0.22f, -10.0f, 10.0f, ends);
    windowRow(s, 1.5f, 3.0f, 0.5f, -6.5f, 6.5f, 1.0f, 0.6f, P::shade(paint, 0.6f));
    windowRow(s, 1.5f, 3.1f, 0.6f, 7.3f, 8.2f, 0.9f, 0.1f);
    windowRow(s, 1.5f, 3.1f, 0.6f, -8.2f, -7.3f, 0.9f, 0.1f);
    return s.finish();
}

// A diesel railcar: two-tone body with a long window row, doors and rounded driving ends.
Model railcar(Color lower, Color upper) {
    ModelSculptor s;
    s.box({0, 1.0f, 0}, {2.6f, 0.3f, 14.0f}, P::charcoal);
    s.box({0, 0.7f, 0}, {1.8f, 0.5f, 3.0f}, P::black);
    bogie(s, 4.6f, 2, 2.2f, 0.42f, P::charcoal);
    bogie(s, -4.6f, 2, 2.2f, 0.42f, P::charcoal);
    Profile low{{-1.45f, 1.15f}, {1.45f, 1.15f}, {1.45f, 2.1f}, {-1.45f, 2.1f}};
    // Starts at 2.1, where the lower tone ends, so the two colours meet in one line along the
    // side.
    Profile high = roofedProfile(1.45f, 2.1f, 3.3f, 3.75f, 3);
    s.prism(low, {0, 0, 0}, 13.0f, lower);
    s.prism(high, {0, 0, 0}, 13.0f, upper);
    for (float facing : {1.0f, -1.0f}) {
        s.loft(low, facing * 6.5f, scaled(low, 0.85f, 1.0f), facing * 7.3f, {0, 0, 0}, lower);
        // Both tones narrow to 0.85. The lower keeps its height and the upper is scaled from its
        // own bottom, so the line between them stays at 2.1 right to the end.
        s.loft(high, facing * 6.5f, scaled(high, 0.85f, 0.92f), facing * 7.3f, {0, 0, 0}, upper);
        s.box({0, 2.85f, facing * 7.12f}, {2.1f, 0.75f, 0.3f}, P::glass, {facing * -12, 0, 0});
        headlamps(s, facing * 7.32f, 1.6f, 0.8f, facing, facing > 0 ? P::lampWarm : P::lampRed);
        buffers(s, facing * 7.2f, 0.95f, facing);
        for (float side : {-1.0f, 1.0f})
            s.box({side * 1.47f, 2.3f, facing * 5.3f}, {0.04f, 2.0f, 1.0f}, P::shade(lower, 0.7f));
    }
    windowRow(s, 1.45f, 2.75f, 0.8f, -4.5f, 4.5f, 1.2f, 0.3f);
    s.box({0, 3.85f, -1.5f}, {1.0f, 0.25f, 3.0f}, P::steel);
    return s.finish();
}

// --- cars ---------------------------------------------------------------------------------

Model passengerCoach(Color lower, Color upper) {
    ModelSculptor s;
    s.box({0, 1.0f, 0}, {2.6f, 0.3f, 19.6f}, P::charcoal);
    bogie(s, 7.2f, 2, 2.5f, 0.45f, P::charcoal);
    bogie(s, -7.2f, 2, 2.5f, 0.45f, P::charcoal);
    Profile low{{-1.45f, 1.15f}, {1.45f, 1.15f}, {1.45f, 2.15f}, {-1.45f, 2.15f}};
    s.prism(low, {0, 0, 0}, 19.4f, lower);
    s.prism(roofedProfile(1.45f, 2.15f, 3.3f, 3.8f, 3), {0, 0, 0}, 19.4f, upper);
    s.box({0, 3.72f, 0}, {1.6f, 0.12f, 19.0f}, P::slate);
    // The row keeps within 7.6 either way, clear of the doors, which begin at 8.4.
    windowRow(s, 1.45f, 2.75f, 0.75f, -7.6f, 7.6f, 1.3f, 0.5f);
    for (float facing : {1.0f, -1.0f}) {
        for (float side : {-1.0f, 1.0f})
            s.box({side * 1.47f, 2.3f, facing * 8.85f}, {0.04f, 2.0f, 0.9f}, P::shade(lower, 0.7f));
        // Reaches 9.95, beyond the body's end at 9.7, so that it shows as a passage to the next
        // coach.
        s.box({0, 2.4f, facing * 9.8f}, {1.2f, 2.2f, 0.3f}, P::charcoal); // gangway
        buffers(s, facing * 9.7f, 0.95f, facing);
    }
    return s.finish();
}

Model boxcar(Color paint) {
    ModelSculptor s;
    s.box({0, 1.0f, 0}, {2.7f, 0.3f, 14.2f}, P::charcoal);
    bogie(s, 5.0f, 2, 1.8f, 0.42f, P::charcoal);
    bogie(s, -5.0f, 2, 1.8f, 0.42f, P::charcoal);
    s.box({0, 2.65f, 0}, {2.9f, 3.0f, 14.0f}, paint);
    s.prism(roofedProfile(1.5f, 4.15f, 4.15f, 4.45f, 2), {0, 0, 0}, 14.1f, P::shade(paint, 0.85f));
    // Ribs at every metre from -6.5 to 6.5, 14 a side; the limit of 6.6 leaves room for rounding
    // so the last one isn't lost.
    for (float z = -6.5f; z <= 6.6f; z += 1.0f)
        for (float side : {-1.0f, 1.0f})
            s.box({side * 1.47f, 2.65f, z}, {0.05f, 2.9f, 0.08f}, P::shade(paint, 0.8f));
    for (float side : {-1.0f, 1.0f}) {
        // The door stands 0.02 further out than the ribs and covers most of the two that fall
        // behind it, at z = -0.5 and 0.5.
        s.box({side * 1.49f, 2.6f, 0}, {0.05f, 2.7f, 2.6f}, P::shade(paint, 1.12f));
        s.box({side * 1.52f, 4.0f, 0}, {0.04f, 0.08f, 5.4f}, P::steel);
    }
    for (float facing : {1.0f, -1.0f})
        buffers(s, facing * 7.1f, 0.95f, facing);
    return s.finish();
}

Model tanker(Color paint, Color band) {
    ModelSculptor s;
    s.box({0, 1.0f, 0}, {2.6f, 0.3f, 13.2f}, P::charcoal);
    bogie(s, 4.6f, 2, 1.8f, 0.42f, P::charcoal);
    bogie(s, -4.6f, 2, 1.8f, 0.42f, P::charcoal);
    s.cylinder({0, 2.45f, 0}, 1.3f, 12.0f, 2, paint, 16, true);
    // Each sphere has its centre on the end of the barrel and the same radius and 16 sides, so its
    // outer half closes the tank with a round end.
    for (float facing : {1.0f, -1.0f})
        s.sphere({0, 2.45f, facing * 6.0f}, 1.3f, paint, 6, 16);
    s.cylinder({0, 2.45f, 0}, 1.32f, 1.2f, 2, band, 16, true);
    s.cylinder({0, 3.85f, 0}, 0.45f, 0.4f, 1, paint, 10, true);
    s.box({0, 3.78f, 0}, {1.6f, 0.06f, 2.2f}, P::steel);
    for (float side : {-1.0f, 1.0f})
        s.box({side * 0.8f, 4.25f, 0}, {0.04f, 0.04f, 2.2f}, P::yellow);
    // The saddles fill the space between the frame and the underside of the tank at 1.15, and rise
    // to 1.75 to hold its sides.
    for (float z : {-4.0f, 4.0f})
        s.box({0, 1.45f, z}, {2.0f, 0.6f, 0.4f}, P::charcoal);
    for (float facing : {1.0f, -1.0f})
        buffers(s, facing * 6.6f, 0.95f, facing);
    return s.finish();
}

Model hopper(Color paint, Color load) {
    ModelSculptor s;
    s.box({0, 1.0f, 0}, {2.4f, 0.3f, 12.2f}, P::charcoal);
    bogie(s, 4.3f, 2, 1.8f, 0.42f, P::charcoal);
    bogie(s, -4.3f, 2, 1.8f, 0.42f, P::charcoal);
    Profile bin{{-0.9f, 1.2f}, {0.9f, 1.2f}, {1.45f, 2.2f}, {1.45f, 3.6f}, {-1.45f, 3.6f}, {-1.45f, 2.2f}};
    s.prism(bin, {0, 0, 0}, 11.6f, paint);
    for (float z = -5.0f; z <= 5.1f; z += 1.25f)
        for (float side : {-1.0f, 1.0f})
            s.box({side * 1.47f, 2.9f, z}, {0.06f, 1.4f, 0.14f}, P::shade(paint, 0.8f));
    // The bin is a solid shape, so the load is a heap on top of it. It starts 0.1 below the rim at
    // 3.6 and is a little narrower and shorter than the bin, so no faces coincide.
    Profile heap{{-1.4f, 3.5f}, {1.4f, 3.5f}, {0.9f, 3.95f}, {-0.9f, 3.95f}};
    s.prism(heap, {0, 0, 0}, 11.2f, load);
    for (float z : {-3.5f, 0.0f, 3.5f})
        s.box({0, 0.95f, z}, {1.0f, 0.5f, 1.2f}, P::shade(paint, 0.7f));
    for (float facing : {1.0f, -1.0f})
        buffers(s, facing * 6.1f, 0.95f, facing);
    return s.finish();
}

Model flatWithLogs() {
    ModelSculptor s;
    s.box({0, 1.05f, 0}, {2.8f, 0.35f, 14.2f}, P::wood);
    s.box({0, 0.8f, 0}, {2.2f, 0.3f, 14.0f}, P::charcoal);
    bogie(s, 5.0f, 2, 1.8f, 0.42f, P::charcoal);
    bogie(s, -5.0f, 2, 1.8f, 0.42f, P::charcoal);
    for (float z = -6.0f; z <= 6.1f; z += 3.0f)
        for (float side : {-1.0f, 1.0f})
            s.box({side * 1.35f, 2.2f, z}, {0.14f, 2.0f, 0.14f}, P::charcoal);
    // Three, two and one logs, seen from the end. With a radius of 0.4 the lowest row rests on the
    // deck at about 1.22, and its outer logs reach x = 1.25, just inside the stakes at 1.28.
    const Vec2 logs[] = {{-0.85f, 1.62f}, {0, 1.62f},     {0.85f, 1.62f},
                         {-0.42f, 2.35f}, {0.42f, 2.35f}, {0, 3.05f}};
    for (auto at : logs) {
        s.cylinder({at.x, at.y, 0}, 0.4f, 13.4f, 2, P::bark, 8);
        // A pale disc on each cut end, thinner than the log, so a ring of bark stays visible
        // around it.
        for (float facing : {1.0f, -1.0f})
            s.cylinder({at.x, at.y, facing * 6.72f}, 0.34f, 0.04f, 2, P::wood, 8);
    }
    for (float facing : {1.0f, -1.0f})
        buffers(s, facing * 7.1f, 0.95f, facing);
    return s.finish();
}

Model containerFlat(Color first, Color second) {
    ModelSculptor s;
    s.box({0, 1.0f, 0}, {2.7f, 0.3f, 14.2f}, P::charcoal);
    bogie(s, 5.0f, 2, 1.8f, 0.42f, P::charcoal);
    bogie(s, -5.0f, 2, 1.8f, 0.42f, P::charcoal);
    for (auto [z, color] : {std::pair{3.5f, first}, std::pair{-3.5f, second}}) {
        // The boxes stand on the deck at 1.15 and reach from 0.45 to 6.55 either way, which leaves
        // a gap of 0.9 between them.
        s.box({0, 2.45f, z}, {2.5f, 2.6f, 6.1f}, color);
        for (float rib = -2.8f; rib <= 2.85f; rib += 0.4f)
            for (float side : {-1.0f, 1.0f})
                s.box({side * 1.26f, 2.45f, z + rib}, {0.03f, 2.5f, 0.1f}, P::shade(color, 0.8f));
        // The door panel goes on the +Z end of both containers, so they face the same way and are
        // not mirrored.
        s.box({0, 2.45f, z + 3.06f}, {2.4f, 2.5f, 0.03f}, P::shade(color, 0.75f));
    }
    for (float facing : {1.0f, -1.0f})
        buffers(s, facing * 7.1f, 0.95f, facing);
    return s.finish();
}

Model tender(Color paint, Color accent) {
    ModelSculptor s;
    s.box({0, 1.1f, 0}, {2.5f, 0.4f, 6.6f}, P::charcoal);
    for (float z : {-2.0f, 0.0f, 2.0f})
        wheelset(s, z, 0.5f, P::charcoal);
    for (float side : {-1.0f, 1.0f})
        s.box({side * 0.95f, 0.6f, 0}, {0.12f, 0.5f, 5.6f}, P::charcoal);
    s.box({0, 2.3f, 0}, {2.6f, 2.0f, 6.4f}, paint);
    s.box({0, 1.5f, 0}, {2.64f, 0.12f, 6.44f}, accent);
    Profile coal{{-1.2f, 3.3f}, {1.2f, 3.3f}, {0.7f, 3.9f}, {-0.7f, 3.9f}};
    s.prism(coal, {0, 0, 0.6f}, 4.6f, P::black);
    s.box({0, 3.5f, -2.6f}, {2.4f, 0.4f, 1.0f}, paint);
    // Only the rear has buffers, as the front is the end towards the engine.
    buffers(s, -3.3f, 1.1f, -1);
    // Opens the same part that headlamps() uses for red lamps, so the train can treat this lamp
    // like an engine's. The lamp is the last shape, so there is no need to return to the body
    // before finish().
    s.usePart("tail_lamps", Material::unlitColor({1, 1, 1, 1}));
    s.box({0, 3.0f, -3.22f}, {0.25f, 0.25f, 0.04f}, P::lampRed);
    return s.finish();
}

// The one table from names to builder functions. A new vehicle needs an entry here, and an engine
// also one in locomotives().
const std::map<std::string, std::function<Model()>>& vehicles() {
    // Being local and static, the table is made at the first call. That matters because the
    // registration at the end of the code asks for names during static initialisation. The
    // functions read the palette only when they are run.
    static const std::map<std::string, std::function<Model()>> table{
        {"loco_diesel_red", [] { return dieselCabUnit(P::red, P::cream); }},
        {"loco_hood_orange", [] { return dieselHoodUnit(P::orange, P::yellow); }},
        {"loco_steam_black", [] { return steamTenderEngine(P::charcoal, P::red); }},
        {"loco_steam_green", [] { return steamTankEngine(P::green, P::brass); }},
        {"loco_electric_blue", [] { return electricBoxCab(P::blue, P::white); }},
        {"loco_highspeed_white", [] { return highSpeedPowerCar(P::white, P::red); }},
        {"loco_shunter_yellow", [] { return shunter(P::yellow, P::yellow); }},
        {"loco_freight_green", [] { return heavyFreight(P::teal, P::yellow); }},
        {"loco_railcar_maroon", [] { return railcar(P::maroon, P::cream); }},
        {"car_passenger_red", [] { return passengerCoach(P::darkRed, P::cream); }},
        {"car_passenger_blue", [] { return passengerCoach(P::blue, P::cream); }},
        {"car_passenger_green", [] { return passengerCoach(P::green, P::cream); }},
        {"car_boxcar_brown", [] { return boxcar(P::rust); }},
        {"car_tanker_black", [] { return tanker(P::charcoal, P::orange); }},
        {"car_hopper_grey", [] { return hopper(P::steel, P::black); }},
        {"car_flat_logs", [] { return flatWithLogs(); }},
        {"car_container", [] { return containerFlat(P::orange, P::blue); }},
        {"car_tender_black", [] { return tender(P::charcoal, P::red); }},
    };
    return table;
}

} // namespace

// Written by hand in an order of its own, not that of the table. Each name must match a key in
// vehicles(); nothing here checks it, and build() would return an empty model for a misspelt one.
std::vector<std::string> TrainModels::locomotives() {
    return {"loco_shunter_yellow", "loco_steam_green",   "loco_diesel_red",
            "loco_hood_orange",    "loco_steam_black",   "loco_railcar_maroon",
            "loco_electric_blue",  "loco_freight_green", "loco_highspeed_white"};
}

// The names come out in the map's alphabetical order, so the cars stand before the engines.
std::vector<std::string> TrainModels::names() {
    std::vector<std::string> out;
    for (const auto& [name, make] : vehicles())
        out.push_back(name);
    return out;
}

// Makes a new model at every call and keeps none. An unknown name gives an empty Model rather than
// an error.
Model TrainModels::build(const std::string& name) {
    auto found = vehicles().find(name);
    return found == vehicles().end() ? Model{} : found->second();
}

namespace {

// Runs by itself at static initialisation; the constant exists only for that effect. The && fixes
// the order: the list of engines is added only after the models were added and add() returned
// true.
[[maybe_unused]] const bool registered = ModelLibrary::add(TrainModels::names(), TrainModels::build) &&
                                         ModelLibrary::addLocomotives(TrainModels::locomotives());

} // namespace

} // namespace rd
