/*
 * Tests PhysicsWorld by itself, without game objects. Bodies are described by a BodyDesc, added
 * for a BodyId, moved by poses, velocities or impulses, and advanced with step. A new pose can be
 * read back at once but has its effect on contacts in the next step, and events() holds what the
 * latest step reported, so the tests gather events after each step in an EventLog. The later tests
 * check that equal calls give equal bits, and that bad bodies, ids and values are refused with a
 * log line while the world stays usable.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace rd;
using Kind = ContactEvent::Kind;

namespace {

// Fifty steps make one second, which is what the loops of 50 below stand for.
constexpr float kStep = 0.02f;

// Takes half extents: the default of 0.5 gives a box with edges of 1 m.
BodyDesc boxBody(std::string name, BodyKind kind, Vec3 position, Vec3 halfExtents = {0.5f, 0.5f, 0.5f}) {
    BodyDesc desc;
    desc.name = std::move(name);
    desc.kind = kind;
    desc.shape = ColliderShape::box(halfExtents);
    desc.pose.position = position;
    return desc;
}

BodyDesc sphereBody(std::string name, BodyKind kind, Vec3 position, float radius = 0.5f) {
    BodyDesc desc = boxBody(std::move(name), kind, position);
    desc.shape = ColliderShape::sphere(radius);
    return desc;
}

// Takes and returns the description by value, so it can be wrapped around a helper call and leaves
// the caller's own description as it was.
BodyDesc trigger(BodyDesc desc) {
    desc.trigger = true;
    return desc;
}

BodyDesc floating(BodyDesc desc) {
    desc.gravity = false;
    return desc;
}

// Finds the pair whichever of the two the event was written for, and returns copies that remain
// usable after the next step replaces the world's events.
std::vector<ContactEvent> eventsBetween(const PhysicsWorld& world, BodyId a, BodyId b) {
    std::vector<ContactEvent> found;
    for (const ContactEvent& e : world.events())
        if (e.involves(a) && e.involves(b)) found.push_back(e);
    return found;
}

// Which step of a run saw each kind of event between two bodies.
struct EventLog {
    std::vector<std::pair<int, ContactEvent>> entries;

    // To be called once after each step. Skipping a step loses its events, and calling twice
    // records them twice.
    void record(int step, const PhysicsWorld& world, BodyId a, BodyId b) {
        for (ContactEvent& e : eventsBetween(world, a, b))
            entries.emplace_back(step, std::move(e));
    }
    std::vector<int> stepsOf(Kind kind) const {
        std::vector<int> steps;
        for (const auto& [step, e] : entries)
            if (e.kind == kind) steps.push_back(step);
        return steps;
    }
    // Points into entries, so the result is valid until the next record.
    const ContactEvent* first(Kind kind) const {
        for (const auto& [step, e] : entries)
            if (e.kind == kind) return &e;
        return nullptr;
    }
};

std::vector<int> range(int from, int to) {
    std::vector<int> r;
    for (int i = from; i <= to; ++i)
        r.push_back(i);
    return r;
}

// Starts each test with an empty log history, so that lines can be counted exactly, and turns the
// echo back on afterwards because that setting is shared with other tests.
class QuietLog : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clearHistory();
    }
    void TearDown() override { Log::setEcho(true); }
};

} // namespace

// A body driven along +Z at 0.3 m per step through a standing body of half length 1; one of the
// two is a trigger. With half length 0.5 they overlap while the distance between their centres
// is under 1.5, which is from step 29 (z = 8.75) to step 38 (z = 11.45).
struct PassThroughCase {
    const char* name;
    BodyDesc mover;
    BodyDesc standing;
    // Needed because trigger events are written for the trigger, which is the mover in one case
    // and the standing body in the others.
    bool moverIsTrigger;
};

void PrintTo(const PassThroughCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerPassThrough : public ::testing::TestWithParam<PassThroughCase> {};

TEST_P(TriggerPassThrough, EntersOnceStaysEachStepInsideAndExitsOnce) {
    const PassThroughCase& c = GetParam();
    PhysicsWorld world;
    const BodyId mover = world.addBody(c.mover);
    const BodyId standing = world.addBody(c.standing);
    ASSERT_TRUE(mover.valid() && standing.valid());

    EventLog log;
    for (int step = 0; step < 60; ++step) {
        // The offset of 0.05 keeps the centres clear of the limit distance of 1.5. It is 1.55 at
        // step 28 and 1.25 at step 29, then 1.45 at step 38 and 1.75 at step 39, so rounding
        // cannot shift a step.
        world.setPose(mover, {{0, 0, 0.05f + 0.3f * step}});
        world.step(kStep);
        log.record(step, world, mover, standing);
    }

    // No tolerance here: the enter has to come in the first step with an overlap, and the exit in
    // the first step without one.
    EXPECT_EQ(log.stepsOf(Kind::TriggerEnter), std::vector<int>{29});
    EXPECT_EQ(log.stepsOf(Kind::TriggerStay), range(30, 38));
    EXPECT_EQ(log.stepsOf(Kind::TriggerExit), std::vector<int>{39});
    EXPECT_TRUE(log.stepsOf(Kind::CollisionEnter).empty());
    const ContactEvent* enter = log.first(Kind::TriggerEnter);
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->body, c.moverIsTrigger ? mover : standing)
        << "trigger events are written for the trigger";
    EXPECT_TRUE(enter->points.empty());
}

// The movers differ in kind and shape but have the same half length along Z, 0.5 for box and
// sphere alike, so one set of step numbers fits all five cases.
INSTANTIATE_TEST_SUITE_P(
    PhysicsWorld, TriggerPassThrough,
    ::testing::Values(
        PassThroughCase{"KinematicBoxThroughStaticTrigger", boxBody("train", BodyKind::Kinematic, {}),
                        trigger(boxBody("gate", BodyKind::Static, {0, 0, 10}, {1, 1, 1})), false},
        PassThroughCase{"KinematicSphereThroughStaticTrigger", sphereBody("ball", BodyKind::Kinematic, {}),
                        trigger(boxBody("gate", BodyKind::Static, {0, 0, 10}, {1, 1, 1})), false},
        PassThroughCase{"TeleportedDynamicBoxThroughStaticTrigger",
                        floating(boxBody("train", BodyKind::Dynamic, {})),
                        trigger(boxBody("gate", BodyKind::Static, {0, 0, 10}, {1, 1, 1})), false},
        PassThroughCase{"KinematicTriggerOverStaticSolid",
                        trigger(boxBody("sensor", BodyKind::Kinematic, {})),
                        boxBody("rock", BodyKind::Static, {0, 0, 10}, {1, 1, 1}), true},
        PassThroughCase{"KinematicBoxThroughKinematicTrigger", boxBody("train", BodyKind::Kinematic, {}),
                        trigger(boxBody("gate", BodyKind::Kinematic, {0, 0, 10}, {1, 1, 1})), false}),
    [](const auto& info) { return std::string(info.param.name); });

// A driven body runs along +Z into a wall whose near face is at z = 9.75. Which of the two
// was added first decides which one Bullet lists first in the contact.
struct WallCase {
    const char* name;
    BodyKind driverKind;
    bool wallAddedFirst;
};

void PrintTo(const WallCase& c, std::ostream* os) {
    *os << c.name;
}

class DrivenIntoWall : public ::testing::TestWithParam<WallCase> {};

TEST_P(DrivenIntoWall, ReportsOneCollisionWithPointOnTheFaceAndNormalTowardsTheDriver) {
    const WallCase& c = GetParam();
    PhysicsWorld world;
    const BodyDesc wallDesc = boxBody("wall", BodyKind::Static, {0, 0, 10}, {2, 2, 0.25f});
    // Either this line or the one after the driver adds the wall, depending on the case. The empty
    // id only fills the gap until then.
    const BodyId early = c.wallAddedFirst ? world.addBody(wallDesc) : BodyId{};
    const BodyId driver = world.addBody(floating(boxBody("train", c.driverKind, {0, 0, 7})));
    const BodyId wall = c.wallAddedFirst ? early : world.addBody(wallDesc);

    EventLog log;
    for (int step = 0; step < 40; ++step) {
        // The surfaces first overlap at step 23: the centre is at 9.33, so the front is at 9.83
        // and 0.08 m past the near face. At step 22 the front is still 0.02 m short of it.
        world.setPose(driver, {{0, 0, 7.03f + 0.1f * step}});
        world.step(kStep);
        log.record(step, world, driver, wall);
    }

    EXPECT_EQ(log.stepsOf(Kind::CollisionEnter).size(), 1u);
    EXPECT_TRUE(log.stepsOf(Kind::TriggerEnter).empty());
    const ContactEvent* enter = log.first(Kind::CollisionEnter);
    ASSERT_NE(enter, nullptr);
    ASSERT_FALSE(enter->points.empty());
    // The world may have written the event for either body. Turning it to the driver's view lets
    // one set of checks serve both orders of adding.
    const ContactEvent seenByDriver = enter->body == driver ? *enter : enter->forOther();
    for (const ContactEvent::Point& p : seenByDriver.points) {
        EXPECT_NEAR(p.position.z, 9.75f, 0.1f);
        EXPECT_LE(std::abs(p.position.x), 0.51f);
        EXPECT_LE(std::abs(p.position.y), 0.51f);
        EXPECT_LT(p.normal.z, -0.99f) << "the wall pushes the driver back";
    }
    // The same contact seen from the wall has its normals pointing the other way.
    for (const ContactEvent::Point& p : seenByDriver.forOther().points)
        EXPECT_GT(p.normal.z, 0.99f);
}

INSTANTIATE_TEST_SUITE_P(PhysicsWorld, DrivenIntoWall,
                         ::testing::Values(WallCase{"Kinematic", BodyKind::Kinematic, false},
                                           WallCase{"KinematicAfterWall", BodyKind::Kinematic, true},
                                           WallCase{"Dynamic", BodyKind::Dynamic, false},
                                           WallCase{"DynamicAfterWall", BodyKind::Dynamic, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsWorld, KinematicBodyLeftStandingForLongStillFollowsItsPoses) {
    PhysicsWorld world;
    const BodyId train = world.addBody(boxBody("train", BodyKind::Kinematic, {}));
    const BodyId gate = world.addBody(trigger(boxBody("gate", BodyKind::Static, {0, 0, 10})));
    // Six seconds without a move. A body that had been put to sleep meanwhile and was not woken by
    // setPose would miss the gate.
    for (int i = 0; i < 300; ++i)
        world.step(kStep);
    world.setPose(train, {{0, 0, 10}});
    world.step(kStep);
    EXPECT_EQ(eventsBetween(world, train, gate).size(), 1u);
}

// A body dropped onto the ground lands once and then rests without its contact flickering.
struct LandingCase {
    const char* name;
    bool groundPlane;
    BodyDesc dropped;
    // Height of the body's origin, which is not the middle of its shape when the shape is off
    // centre.
    float restingOriginY;
};

void PrintTo(const LandingCase& c, std::ostream* os) {
    *os << c.name;
}

class Landing : public ::testing::TestWithParam<LandingCase> {};

TEST_P(Landing, TouchesDownOnceRestsFacingUpAndStopsMoving) {
    const LandingCase& c = GetParam();
    PhysicsWorld world;
    // Both kinds of ground have their top at y = 0: the box is centred at -1 with a half height of
    // 1. The same resting heights therefore apply.
    const BodyId ground = c.groundPlane
                              ? world.addGroundPlane(0)
                              : world.addBody(boxBody("ground", BodyKind::Static, {0, -1, 0}, {20, 1, 20}));
    const BodyId dropped = world.addBody(c.dropped);

    EventLog log;
    // Eight seconds: the fall of 1.5 m takes about 0.55 s, and the rest shows whether the contact
    // holds while the body settles.
    for (int step = 0; step < 400; ++step) {
        world.step(kStep);
        log.record(step, world, dropped, ground);
    }

    EXPECT_EQ(log.stepsOf(Kind::CollisionEnter).size(), 1u);
    // A single exit would mean that the resting contact broke, even if it closed again in the next
    // step.
    EXPECT_TRUE(log.stepsOf(Kind::CollisionExit).empty());
    const ContactEvent* enter = log.first(Kind::CollisionEnter);
    ASSERT_NE(enter, nullptr);
    const ContactEvent seenByDropped = enter->body == dropped ? *enter : enter->forOther();
    ASSERT_FALSE(seenByDropped.points.empty());
    for (const ContactEvent::Point& p : seenByDropped.points)
        EXPECT_GT(p.normal.y, 0.99f);
    EXPECT_NEAR(world.pose(dropped).position.y, c.restingOriginY, 0.02f);
    EXPECT_TRUE(world.movedBodies().empty()) << "a body at rest is no longer reported as moving";
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsWorld, Landing,
    ::testing::Values(LandingCase{"BoxOnPlane", true, boxBody("crate", BodyKind::Dynamic, {0, 2, 0}), 0.5f},
                      LandingCase{"BoxOnBox", false, boxBody("crate", BodyKind::Dynamic, {0, 2, 0}), 0.5f},
                      LandingCase{"SphereOnBox", false, sphereBody("ball", BodyKind::Dynamic, {0, 2, 0}),
                                  0.5f},
                      LandingCase{"OffCentreBoxRestsOnItsShape", true,
                                  [] {
                                      BodyDesc d = boxBody("car", BodyKind::Dynamic, {0, 2, 0});
                                      // The shape sits 1 m above the origin with a half height of
                                      // 0.5, so its underside is at origin + 0.5. Resting on y = 0
                                      // puts the origin at -0.5.
                                      d.shape.centre = {0, 1, 0};
                                      return d;
                                  }(),
                                  -0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsWorld, BodyHeldWithoutGravityFallsAfterImpulseAndGravity) {
    PhysicsWorld world;
    const BodyId train = world.addBody(floating(boxBody("train", BodyKind::Dynamic, {0, 10, 0})));
    for (int i = 0; i < 10; ++i)
        world.step(kStep);
    // Ten steps without gravity or a push must leave the position exactly as it was, not just
    // close to it.
    EXPECT_EQ(world.pose(train).position, Vec3(0, 10, 0));
    EXPECT_TRUE(world.movedBodies().empty());

    // An impulse of 40 is expected to give 40 m/s, which holds for a mass of 1. Both calls act on
    // a body that has not been moving, so they also have to get it going again.
    world.addImpulse(train, {0, 0, 40});
    world.setGravityEnabled(train, true);
    for (int i = 0; i < 50; ++i)
        world.step(kStep);

    EXPECT_NEAR(world.velocity(train).z, 40, 1e-3f);
    EXPECT_NEAR(world.velocity(train).y, -9.81f, 1e-3f);
    EXPECT_NEAR(world.pose(train).position.z, 40, 0.1f);
    // Fifty steps of gravity pull the body down about 5 m, and 4.5 leaves some room.
    EXPECT_LT(world.pose(train).position.y, 10 - 4.5f);
    EXPECT_EQ(world.movedBodies(), std::vector<BodyId>{train});
}

TEST(PhysicsWorld, ImpulseOffCentreTurnsTheBody) {
    PhysicsWorld world;
    const BodyId crate = world.addBody(floating(boxBody("crate", BodyKind::Dynamic, {})));
    // The crate is at the origin, so the point is 0.5 m to the right of its centre. The turning
    // effect is (0.5, 0, 0) x (0, 0, 1) = (0, -0.5, 0), hence the turn about -Y.
    world.addImpulseAtPoint(crate, {0, 0, 1}, {0.5f, 0, 0});
    world.step(kStep);
    EXPECT_LT(world.angularVelocity(crate).y, -0.1f)
        << "pushing the right-hand side forward turns it about -Y";
    EXPECT_GT(world.velocity(crate).z, 0.5f);
}

TEST(PhysicsWorld, FrozenBodyIgnoresImpulsesAndGravityUntilFreed) {
    PhysicsWorld world;
    BodyDesc desc = boxBody("train", BodyKind::Dynamic, {0, 5, 0});
    desc.constraints = BodyConstraints::freezeAll();
    const BodyId train = world.addBody(desc);
    const Pose start = world.pose(train);

    world.addImpulse(train, {0, 10, 10});
    // Pushes off centre as well, so that a frozen rotation is tested along with the frozen
    // position.
    world.addImpulseAtPoint(train, {3, 0, 0}, {0, 0.5f, 0.5f});
    for (int i = 0; i < 50; ++i)
        world.step(kStep);
    EXPECT_EQ(world.pose(train), start);
    EXPECT_TRUE(world.movedBodies().empty());

    world.removeAllConstraints(train);
    world.addImpulse(train, {0, 0, 10});
    for (int i = 0; i < 50; ++i)
        world.step(kStep);
    EXPECT_GT(world.pose(train).position.z, 9);
    // Also shows that the earlier pushes were dropped. Gravity takes the body from y = 5 to about
    // 0, while a stored upward impulse of 10 would have left it near y = 10.
    EXPECT_LT(world.pose(train).position.y, 1);
}

TEST(PhysicsWorld, FreezingStopsAMovingBodyAtOnceOnlyOnFrozenAxes) {
    PhysicsWorld world;
    const BodyId crate = world.addBody(boxBody("crate", BodyKind::Dynamic, {0, 5, 0}));
    world.setVelocity(crate, {2, 0, 3});
    world.step(kStep);

    // Leaves x as the one free direction: height, z and all three rotations are frozen.
    BodyConstraints keepHeightAndHeading;
    keepHeightAndHeading.freezePosition.y = true;
    keepHeightAndHeading.freezePosition.z = true;
    keepHeightAndHeading.freezeRotation = {true, true, true};
    world.setConstraints(crate, keepHeightAndHeading);
    // Read right after freezing, with no step in between, so the comparison below catches even one
    // last step of movement on a frozen axis.
    const Pose frozenAt = world.pose(crate);
    // Has no x part, so the speed of 2 m/s along x must come through unchanged, while the push on
    // y and z and the spin from the off-centre point are swallowed.
    world.addImpulseAtPoint(crate, {0, 1, 1}, {0.5f, 0.5f, 0});
    for (int i = 0; i < 50; ++i)
        world.step(kStep);

    const Pose now = world.pose(crate);
    EXPECT_EQ(now.position.y, frozenAt.position.y);
    EXPECT_EQ(now.position.z, frozenAt.position.z);
    EXPECT_EQ(now.rotation, frozenAt.rotation);
    EXPECT_NEAR(now.position.x, frozenAt.position.x + 2, 0.01f);
}

TEST(PhysicsWorld, KinematicBodyPushesDynamicBodyAside) {
    PhysicsWorld world;
    world.addGroundPlane(0);
    const BodyId pusher = world.addBody(boxBody("train", BodyKind::Kinematic, {0, 0.5f, 0}));
    const BodyId crate = world.addBody(boxBody("crate", BodyKind::Dynamic, {0, 0.5f, 2}));
    for (int step = 1; step <= 50; ++step) {
        // Moves 0.05 m per 0.02 s step, which is the 2.5 m/s checked below, and ends at z = 2.5,
        // beyond the place where the crate stood.
        world.setPose(pusher, {{0, 0.5f, 0.05f * step}});
        world.step(kStep);
    }
    EXPECT_GT(world.pose(crate).position.z, 2.4f);
    EXPECT_NEAR(world.velocity(pusher).z, 2.5f, 1e-3f) << "how fast the game moved it";
}

TEST(PhysicsWorld, PoseSetBetweenStepsIsAnsweredAtOnceAndReachesTheBodyWithTheStep) {
    PhysicsWorld world;
    const BodyId train = world.addBody(floating(boxBody("train", BodyKind::Dynamic, {})));
    const BodyId gate = world.addBody(trigger(boxBody("gate", BodyKind::Static, {0, 0, 10})));
    const Pose there{{0, 0, 10}, quatFromEuler({0, 90, 0})};
    world.setPose(train, there);
    // The new pose is readable before the step, although the contacts do not know of it yet: the
    // list of events is still empty.
    EXPECT_EQ(world.pose(train), there);
    EXPECT_TRUE(eventsBetween(world, train, gate).empty());
    world.step(kStep);
    ASSERT_EQ(eventsBetween(world, train, gate).size(), 1u);
    EXPECT_EQ(eventsBetween(world, train, gate)[0].kind, Kind::TriggerEnter);
    EXPECT_EQ(world.pose(train), there) << "nothing moved it during the step";
}

TEST(PhysicsWorld, RemovingABodyInsideATriggerReportsItsExitWithTheNextStep) {
    PhysicsWorld world;
    const BodyId gate = world.addBody(trigger(boxBody("gate", BodyKind::Static, {}, {2, 2, 2})));
    const BodyId train = world.addBody(boxBody("train", BodyKind::Kinematic, {}));
    world.step(kStep);
    ASSERT_EQ(eventsBetween(world, gate, train).size(), 1u);

    // The pair's end cannot be reported here, since events belong to a step. The next step has to
    // deliver the exit although the train's id is no longer in the world.
    world.removeBody(train);
    EXPECT_FALSE(world.contains(train));
    world.step(kStep);
    const auto exits = eventsBetween(world, gate, train);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].kind, Kind::TriggerExit);
    EXPECT_EQ(exits[0].body, gate);
    world.step(kStep);
    // The exit comes once and is not repeated in later steps.
    EXPECT_TRUE(world.events().empty());
}

TEST(PhysicsWorld, BecomingDynamicKeepsTheSpeedTheGameDroveItAt) {
    PhysicsWorld world;
    const BodyId train = world.addBody(boxBody("train", BodyKind::Kinematic, {0, 10, 0}));
    for (int step = 1; step <= 5; ++step) {
        // A move of 0.2 m per step is 10 m/s, and after five steps the train is at z = 1. Another
        // second at that speed takes it to z = 11.
        world.setPose(train, {{0, 10, 0.2f * step}});
        world.step(kStep);
    }
    world.setKind(train, BodyKind::Dynamic);
    for (int i = 0; i < 50; ++i)
        world.step(kStep);
    EXPECT_NEAR(world.pose(train).position.z, 1 + 10, 0.1f);
    EXPECT_LT(world.pose(train).position.y, 6);
}

TEST(PhysicsWorld, BounceDependsOnTheAverageOfBothSurfaces) {
    // Drops the ball in a world of its own each time. The ground has a bounciness of 0, so the
    // average is half the ball's value: 0 for a dull ball and 0.5 for a fully bouncy one.
    auto highestAfterFirstBounce = [](float ballBounciness) {
        PhysicsWorld world;
        world.addGroundPlane(0, {0.6f, 0.0f});
        BodyDesc ball = sphereBody("ball", BodyKind::Dynamic, {0, 5.5f, 0});
        ball.material.bounciness = ballBounciness;
        const BodyId id = world.addBody(ball);
        float highest = 0;
        bool bounced = false;
        for (int i = 0; i < 150; ++i) {
            world.step(kStep);
            // Heights count from the first upward movement on. Without this the starting height of
            // 5.5 would be the highest.
            bounced = bounced || world.velocity(id).y > 0;
            if (bounced) highest = std::max(highest, world.pose(id).position.y);
        }
        return highest;
    };
    EXPECT_LT(highestAfterFirstBounce(0), 0.6f);
    // Half the landing speed at 5 m of fall comes back as a quarter of the height.
    EXPECT_NEAR(highestAfterFirstBounce(1), 0.5f + 5.0f / 4, 0.3f);
}

namespace {

// Compares the stored bits, which tells 0.0 from -0.0 and treats equal NaN patterns as equal;
// comparing floats does neither.
std::uint32_t bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// A small scene with every kind of body, run for a few seconds; everything observable is kept.
std::vector<std::uint32_t> runBusyScene() {
    PhysicsWorld world;
    world.addGroundPlane(0);
    const BodyId train = world.addBody(boxBody("train", BodyKind::Kinematic, {0, 0.6f, -5}, {0.5f, 0.5f, 1}));
    world.addBody(trigger(boxBody("gate", BodyKind::Static, {0, 1, 3}, {2, 2, 0.5f})));
    std::vector<BodyId> crates;
    for (int i = 0; i < 4; ++i)
        crates.push_back(world.addBody(boxBody("crate", BodyKind::Dynamic, {0.3f * i, 0.5f + 1.1f * i, 2})));
    crates.push_back(world.addBody(sphereBody("ball", BodyKind::Dynamic, {1, 3, 1})));

    std::vector<std::uint32_t> trace;
    for (int step = 0; step < 200; ++step) {
        // The train starts at z = -5 and gains 0.08 m per step, so it drives through the crates
        // and the gate during the run. It turns slightly on the way, which varies the contacts.
        world.setPose(train, {{0, 0.6f, -5 + 0.08f * step}, quatFromEuler({0, 0.5f * step, 0})});
        if (step == 60) world.addImpulseAtPoint(crates[1], {2, 3, 0}, {0.3f, 1.7f, 2.4f});
        world.step(kStep);
        for (BodyId id : crates) {
            const Pose p = world.pose(id);
            for (float f : {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y,
                            p.rotation.z, p.rotation.w})
                trace.push_back(bits(f));
        }
        // Events are stored in the order the world gives them, so a change in that order counts as
        // a difference even if the same events occur.
        for (const ContactEvent& e : world.events()) {
            trace.push_back(static_cast<std::uint32_t>(e.kind));
            trace.push_back(e.body.value());
            trace.push_back(e.other.value());
            for (const ContactEvent::Point& p : e.points)
                for (float f : {p.position.x, p.position.y, p.position.z, p.normal.x, p.normal.y, p.normal.z})
                    trace.push_back(bits(f));
        }
    }
    return trace;
}

} // namespace

TEST(PhysicsWorld, SameCallsGiveTheSameResultsBitForBit) {
    const auto first = runBusyScene();
    const auto second = runBusyScene();
    ASSERT_EQ(first.size(), second.size());
    // Compared as one truth value, so a failure does not print the long traces.
    EXPECT_TRUE(first == second);
}

struct BadBodyCase {
    const char* name;
    BodyDesc desc;
    // A part of the log line, not the whole of it.
    const char* reason;
};

void PrintTo(const BadBodyCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes its empty, quiet log from QuietLog, which is what makes counting the lines exact.
class RefusedBody : public QuietLog, public ::testing::WithParamInterface<BadBodyCase> {};

TEST_P(RefusedBody, IsNotAddedAndTheLogSaysWhichAndWhy) {
    const BadBodyCase& c = GetParam();
    PhysicsWorld world;
    // A refused body is answered with an invalid id rather than an exception, so callers have to
    // check valid().
    EXPECT_FALSE(world.addBody(c.desc).valid());
    EXPECT_EQ(world.bodyCount(), 0u);
    const auto lines = Log::lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'" + c.desc.name + "'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    // The world has to go on working after the refusal.
    world.step(kStep);
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsWorld, RefusedBody,
    ::testing::Values(BadBodyCase{"NegativeRadius", sphereBody("ball", BodyKind::Dynamic, {}, -1),
                                  "radius must be positive"},
                      BadBodyCase{"FlatBox", boxBody("sheet", BodyKind::Static, {}, {1, 0, 1}),
                                  "half extents must be positive"},
                      BadBodyCase{"Massless",
                                  [] {
                                      BodyDesc d = boxBody("crate", BodyKind::Dynamic, {});
                                      d.mass = 0;
                                      return d;
                                  }(),
                                  "positive mass"},
                      BadBodyCase{"NotAPlace", boxBody("lost", BodyKind::Static, {0, NAN, 0}),
                                  "position is not a finite point"},
                      BadBodyCase{"ZeroRotation",
                                  [] {
                                      BodyDesc d = boxBody("spun", BodyKind::Static, {});
                                      // A quaternion of four zeros has no length and cannot be
                                      // scaled to a rotation.
                                      d.pose.rotation = Quat(0, 0, 0, 0);
                                      return d;
                                  }(),
                                  "rotation"},
                      BadBodyCase{"TooBouncy",
                                  [] {
                                      BodyDesc d = boxBody("ball", BodyKind::Static, {});
                                      d.material.bounciness = 2;
                                      return d;
                                  }(),
                                  "bounciness must be between 0 and 1"},
                      BadBodyCase{"FallingPlane",
                                  [] {
                                      BodyDesc d = boxBody("floor", BodyKind::Dynamic, {});
                                      // The helper makes a box, so the shape is replaced while the
                                      // dynamic kind stays.
                                      d.shape = ColliderShape::groundPlane();
                                      return d;
                                  }(),
                                  "ground plane can only be static"}),
    [](const auto& info) { return std::string(info.param.name); });

using PhysicsWorldMisuse = QuietLog;

TEST_F(PhysicsWorldMisuse, UnknownAndRemovedBodiesAreReportedNotTouched) {
    PhysicsWorld world;
    const BodyId crate = world.addBody(boxBody("crate", BodyKind::Dynamic, {}));
    world.removeBody(crate);
    world.setPose(crate, {});
    world.addImpulse(crate, {0, 1, 0});
    world.removeBody(crate);
    world.setConstraints(BodyId(999), BodyConstraints::freezeAll());
    // The first removeBody is proper. The pose, the impulse and the second removal that follow it
    // are the three calls reported.
    EXPECT_EQ(Log::countContaining(rd::format("there is no body {}", crate.value())), 3u);
    EXPECT_EQ(Log::countContaining("there is no body 999"), 1u);
    // Asking for the pose of a body that is gone gives a default pose.
    EXPECT_EQ(world.pose(crate), Pose{});
    EXPECT_FALSE(world.contains(crate));
}

TEST_F(PhysicsWorldMisuse, ImpulsesOnBodiesThatAreNotDynamicAreRefusedByName) {
    PhysicsWorld world;
    const BodyId wall = world.addBody(boxBody("wall", BodyKind::Static, {}));
    world.addImpulse(wall, {0, 1, 0});
    world.setVelocity(wall, {1, 0, 0});
    // One line for the impulse and one for the velocity, each giving the body's kind and name.
    EXPECT_EQ(Log::countContaining("static body 'wall'"), 2u);
    EXPECT_EQ(world.velocity(wall), Vec3(0));
}

TEST_F(PhysicsWorldMisuse, BadValuesAreRefusedAndTheBodyKeepsItsOwn) {
    PhysicsWorld world;
    const BodyId crate = world.addBody(boxBody("crate", BodyKind::Dynamic, {0, 1, 0}));
    world.setPose(crate, {{INFINITY, 0, 0}});
    world.setVelocity(crate, {NAN, 0, 0});
    world.setMaterial(crate, {-1, 0});
    world.step(0);
    world.step(NAN);
    // Pose, velocity and material give one line each. The two refused steps concern no single body
    // and are counted separately below.
    EXPECT_EQ(Log::countContaining("'crate'"), 3u);
    EXPECT_EQ(Log::countContaining("step must last a positive time"), 2u);
    // Exactly the starting height: the refused steps must not let gravity act on the crate either.
    EXPECT_EQ(world.pose(crate).position, Vec3(0, 1, 0));
    EXPECT_EQ(world.material(crate), PhysicsMaterial{});
}
