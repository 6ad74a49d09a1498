/*
 * Tests physics as game code meets it: objects with colliders and rigidbodies are built in a
 * scene, frames are run, and the tests look at transforms, at the number of simulated bodies and
 * at the contact hooks that were called. ContactRecorder notes those calls together with the step
 * number from StepCounter, so both sides of a contact can be compared step by step. Frames last
 * 1/60 s while physics steps last 0.02 s, so a frame may pass without a step. Further tests cover
 * changes made at run time, the checks on scene data and fields loaded from a scene.
 */
#include "platform/physics/PhysicsSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

using namespace rd;

namespace {

// Counts the physics steps: its fixedUpdate runs at the start of every step, before the step's
// contacts are handed out.
class StepCounter : public Component {
public:
    // Static so that recorders can read it without knowing the Clock object. It outlives a test,
    // which is why SetUp puts it back to zero.
    static inline int steps = 0;
    void fixedUpdate() override { ++steps; }
};

// Moves its object at a steady speed in every physics step, as a spline follower would.
class Driver : public Component {
public:
    Vec3 velocity{0, 0, 0};
    // Infinity means the driver does not stop by itself.
    float stopAtZ = std::numeric_limits<float>::infinity();
    void fixedUpdate() override {
        // The limit is tested before the move, so the object can end up to one step's travel
        // beyond it, 0.1 m at 5 m/s.
        if (transform().position().z < stopAtZ) transform().translate(velocity * Time::fixedDeltaTime());
    }
};

// What one component heard, in which step.
struct Heard {
    // Name and tag are copied as text, so an entry can still be read after the other object has
    // been destroyed.
    std::string hook;
    std::string other; // the other collider's object
    std::string tag;   // and its tag
    int step = 0;
    Collision collision;
};

class ContactRecorder : public Component {
public:
    std::vector<Heard> heard;
    // Runs inside the trigger hook, while the step's contacts are still being handed out.
    std::function<void(Collider&)> whenEntered;
    int* counter = nullptr; // also counts what it hears, for recorders that may be destroyed

    void onTriggerEnter(Collider& other) override {
        // Noted before the handler runs, because the handler may destroy or switch off the very
        // object that is being described.
        note("triggerEnter", other);
        if (whenEntered) whenEntered(other);
    }
    void onTriggerStay(Collider& other) override { note("triggerStay", other); }
    void onTriggerExit(Collider& other) override { note("triggerExit", other); }
    void onCollisionEnter(const Collision& c) override { note("collisionEnter", *c.collider, c); }
    void onCollisionStay(const Collision& c) override { note("collisionStay", *c.collider, c); }
    // The collider is dereferenced for an exit too, so a collision that ends must still say which
    // collider it was with.
    void onCollisionExit(const Collision& c) override { note("collisionExit", *c.collider, c); }

    // Gives one entry per call, so two colliders entering in the same step list that step twice.
    std::vector<int> stepsOf(const std::string& hook) const {
        std::vector<int> steps;
        for (const Heard& h : heard)
            if (h.hook == hook) steps.push_back(h.step);
        return steps;
    }
    // The result points into heard and is valid until the next contact is noted, so it is taken
    // after the run is over.
    const Heard* first(const std::string& hook) const {
        for (const Heard& h : heard)
            if (h.hook == hook) return &h;
        return nullptr;
    }
    // Folds repeats that follow each other into one: enter, stay, stay, stay, exit becomes enter,
    // stay, exit. A hook that comes back later is listed again, so a flickering contact would show
    // up here.
    std::vector<std::string> hooks() const {
        std::vector<std::string> names;
        for (const Heard& h : heard)
            if (names.empty() || names.back() != h.hook) names.push_back(h.hook);
        return names;
    }

private:
    // Trigger hooks pass no collision, which leaves an empty one in the entry.
    void note(const char* hook, Collider& other, const Collision& c = {}) {
        if (counter) ++*counter;
        heard.push_back({hook, other.gameObject().name(), other.gameObject().tag(), StepCounter::steps, c});
    }
};

// Both ends are included: range(41, 43) is 41, 42, 43. If from is greater than to, the result is
// empty.
std::vector<int> range(int from, int to) {
    std::vector<int> r;
    for (int i = from; i <= to; ++i)
        r.push_back(i);
    return r;
}

class PhysicsSystemTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        load("Empty");
        StepCounter::steps = 0;
        // Without this object the step count would stay at 0 and every contact would carry the
        // same step number.
        GameObject::create("Clock").addComponent<StepCounter>();
    }

    static GameObject& object(const char* name, Vec3 position, const char* tag = "Untagged",
                              GameObject* parent = nullptr) {
        GameObject& o = GameObject::create(name, parent);
        // The position is in world space, for a child as well: a Shell placed at y = 11 under a
        // Ball at y = 10 sits 1 m above it. The parent therefore has to be placed before its
        // children are created.
        o.transform().setPosition(position);
        o.setTag(tag);
        return o;
    }
    // The size is the full edge length, so the default box reaches half a metre to either side of
    // the object.
    static BoxCollider& box(GameObject& o, Vec3 size = {1, 1, 1}, bool trigger = false) {
        auto* c = o.addComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return *c;
    }
    static Rigidbody& body(GameObject& o, bool kinematic, bool gravity = true) {
        auto* rb = o.addComponent<Rigidbody>();
        rb->isKinematic = kinematic;
        rb->useGravity = gravity;
        return *rb;
    }
    static Driver& drive(GameObject& o, Vec3 velocity) {
        auto* d = o.addComponent<Driver>();
        d->velocity = velocity;
        return *d;
    }
    static ContactRecorder& listen(GameObject& o) { return *o.addComponent<ContactRecorder>(); }

    // Seconds of game time in frames of 1/60 s.
    void run(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }
};

// A kinematic train runs along +Z at 5 m/s (0.1 m per step) through a gate of edge 1 at z = 5;
// they overlap while the train is between z = 4 and z = 6. The train's collider sits on the
// train object itself or on a child of it.
struct CrossingCase {
    const char* name;
    bool colliderOnChild;
};

// GoogleTest finds this function through the type of its argument, so it has to stand in the same
// namespace as the struct. It makes failures name the case.
void PrintTo(const CrossingCase& c, std::ostream* os) {
    *os << c.name;
}

class TrainThroughGate : public PhysicsSystemTest, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(TrainThroughGate, EntersOnceStaysEveryStepInsideAndExitsOnceOnBothSides) {
    GameObject& gateObject = object("Gate", {0, 0, 5}, "FreezeOn");
    box(gateObject, {1, 1, 1}, true);
    ContactRecorder& gate = listen(gateObject);

    GameObject& trainObject = object("Train", {0, 0, 0}, "Player");
    body(trainObject, true);
    drive(trainObject, {0, 0, 5});
    ContactRecorder& train = listen(trainObject);
    GameObject& carrier =
        GetParam().colliderOnChild ? object("Hull", {0, 0, 0}, "Player", &trainObject) : trainObject;
    box(carrier);
    // With the collider on the train itself, hull and train are the same recorder, and adding a
    // second one would only hear the same contacts again.
    ContactRecorder& hull = GetParam().colliderOnChild ? listen(carrier) : train;

    // At 5 m/s the train gets to about z = 12, well past the gate, so the exit falls inside the
    // run.
    run(2.4);
    ASSERT_EQ(train.hooks(), (std::vector<std::string>{"triggerEnter", "triggerStay", "triggerExit"}));
    const int enter = train.stepsOf("triggerEnter").at(0);
    const int exit = train.stepsOf("triggerExit").at(0);
    EXPECT_NEAR(enter, 40, 1) << "the train's front reaches the gate at z = 4";
    // Its back leaves at z = 6 (step 60); the world lets go of a pair a little after the surfaces part.
    EXPECT_GE(exit, 61);
    EXPECT_LE(exit, 63);
    // Stays fill the steps strictly between enter and exit: the entering step brings no stay, nor
    // does the leaving step, and no step in between is skipped.
    EXPECT_EQ(train.stepsOf("triggerStay"), range(enter + 1, exit - 1));
    EXPECT_EQ(hull.stepsOf("triggerStay"), range(enter + 1, exit - 1))
        << "the collider's own object hears too";
    for (const Heard& h : train.heard) {
        EXPECT_EQ(h.other, "Gate");
        EXPECT_EQ(h.tag, "FreezeOn");
    }

    EXPECT_EQ(gate.stepsOf("triggerEnter"), std::vector{enter});
    EXPECT_EQ(gate.stepsOf("triggerStay"), range(enter + 1, exit - 1));
    EXPECT_EQ(gate.stepsOf("triggerExit"), std::vector{exit});
    // The gate is told about the object that carries the collider, which is the Hull in the child
    // case and not the Train that owns the Rigidbody.
    const std::string hullName = GetParam().colliderOnChild ? "Hull" : "Train";
    for (const Heard& h : gate.heard) {
        EXPECT_EQ(h.other, hullName);
        EXPECT_EQ(h.tag, "Player");
    }
}

// The case name becomes the last part of the test name, so it must be unique within the suite and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(PhysicsSystem, TrainThroughGate,
                         ::testing::Values(CrossingCase{"ColliderOnTheTrain", false},
                                           CrossingCase{"ColliderOnAChildOfTheTrain", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A train driven at 5 m/s runs into a wall whose near face is at z = 4.5 and stops half a metre
// into it, as a follower would push it. Kinematic trains pass into the wall; dynamic ones are
// pushed back out by it and moved in again by the driver.
struct WallCase {
    const char* name;
    bool kinematic;
};

void PrintTo(const WallCase& c, std::ostream* os) {
    *os << c.name;
}

class TrainIntoWall : public PhysicsSystemTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(TrainIntoWall, ReportsOneCollisionOnBothSidesWithPointOnTheFaceAndNormalsApart) {
    GameObject& wallObject = object("Wall", {0, 0, 5});
    box(wallObject, {4, 4, 1});
    ContactRecorder& wall = listen(wallObject);
    GameObject& trainObject = object("Train", {0, 0, 0}, "Player");
    box(trainObject);
    // Gravity is off so that the dynamic train meets the wall at the same height as the kinematic
    // one.
    Rigidbody& rb = body(trainObject, GetParam().kinematic, false);
    // The centre stops at about z = 4.5, which puts the front, half a metre ahead, at about z = 5.
    drive(trainObject, {0, 0, 5}).stopAtZ = 4.5f;
    ContactRecorder& train = listen(trainObject);

    run(2);
    // No exit may appear: even the dynamic train, pushed out and driven in again, has to keep one
    // unbroken contact.
    ASSERT_EQ(train.hooks(), (std::vector<std::string>{"collisionEnter", "collisionStay"}));
    EXPECT_EQ(wall.hooks(), (std::vector<std::string>{"collisionEnter", "collisionStay"}));
    const Heard& hit = *train.first("collisionEnter");
    // The front starts at z = 0.5 and gains 0.1 m per step, so it reaches the face at z = 4.5 in
    // step 40.
    EXPECT_NEAR(hit.step, 40, 1);
    EXPECT_EQ(hit.other, "Wall");
    ASSERT_GT(hit.collision.contactCount(), 0u);
    const ContactPoint& point = hit.collision.getContact(0);
    // The tolerance is one step's travel, since the train can be that deep in the wall when the
    // contact is first seen.
    EXPECT_NEAR(point.point.z, 4.5f, 0.1f);
    EXPECT_LE(std::abs(point.point.x), 0.51f);
    EXPECT_LT(point.normal.z, -0.99f) << "the train's normal points back out of the wall";
    EXPECT_EQ(point.thisCollider.get(), trainObject.getComponent<Collider>());
    EXPECT_EQ(hit.collision.gameObject.get(), &wallObject);
    EXPECT_FALSE(hit.collision.rigidbody) << "the wall is static";

    const Heard& struck = *wall.first("collisionEnter");
    EXPECT_EQ(struck.step, hit.step);
    EXPECT_EQ(struck.tag, "Player");
    EXPECT_GT(struck.collision.getContact(0).normal.z, 0.99f);
    EXPECT_EQ(struck.collision.rigidbody.get(), &rb);
    if (GetParam().kinematic) {
        // The value is the other side's velocity minus the listener's own: 0 - 5 = -5 for the
        // train and 5 - 0 = 5 for the wall.
        EXPECT_NEAR(hit.collision.relativeVelocity.z, -5, 0.01f) << "the wall closes in on the train";
        EXPECT_NEAR(struck.collision.relativeVelocity.z, 5, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(PhysicsSystem, TrainIntoWall,
                         ::testing::Values(WallCase{"Kinematic", true},
                                           WallCase{"DynamicWithoutGravity", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A ball at height 10 gets a forward impulse of 2 N s (mass 1) and falls. The ball's collider is
// on the body's object or on a child one metre above it, which the body then carries.
class FallingBall : public PhysicsSystemTest, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(FallingBall, FallsUnderGravityWithTheImpulseAndItsTransformFollows) {
    GameObject& ball = object("Ball", {0, 10, 0});
    Rigidbody& rb = body(ball, false);
    GameObject& shell = GetParam().colliderOnChild ? object("Shell", {0, 11, 0}, "Untagged", &ball) : ball;
    shell.addComponent<SphereCollider>();
    rb.AddForce({0, 0, 2}, ForceMode::Impulse);

    run(1);
    // The steps are counted rather than worked out from the running time, because a frame and a
    // step differ in length and the formulas below need the exact number.
    const int n = StepCounter::steps;
    const float dt = Time::fixedDeltaTime();
    // Each step adds g dt to the speed, then moves by the new speed.
    const float drop = 9.81f * dt * dt * static_cast<float>(n * (n + 1)) / 2;
    EXPECT_NEAR(ball.transform().position().y, 10 - drop, 1e-3f);
    EXPECT_NEAR(ball.transform().position().z, 2 * dt * static_cast<float>(n), 1e-3f);
    // The child has to be carried along with its offset of 1 m unchanged, so the body must not be
    // taken to sit where its collider is.
    EXPECT_NEAR(shell.transform().position().y - ball.transform().position().y,
                GetParam().colliderOnChild ? 1.0f : 0.0f, 1e-4f);
    EXPECT_NEAR(rb.velocity.y, -9.81f * dt * static_cast<float>(n), 1e-3f);
    EXPECT_NEAR(rb.velocity.z, 2, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(PhysicsSystem, FallingBall,
                         ::testing::Values(CrossingCase{"ColliderOnTheBody", false},
                                           CrossingCase{"ColliderOnAChild", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsSystemTest, FrozenBodyStaysUnderImpulseAndGravityAndFallsOnceFreed) {
    GameObject& hurdle = object("Hurdle", {0, 10, 0});
    box(hurdle);
    Rigidbody& rb = body(hurdle, false);
    rb.FreezeAll();
    // Given while the body is frozen, this push has to be lost and not saved up. The z check after
    // the release would show it if it came through.
    rb.AddImpulse({0, 10, 10});

    run(0.5);
    // Compared exactly: a frozen body may not drift even by a rounding error.
    EXPECT_EQ(hurdle.transform().position(), Vec3(0, 10, 0));
    EXPECT_EQ(rb.velocity, Vec3(0));

    rb.RemoveAllConstraints();
    run(0.5);
    EXPECT_LT(hurdle.transform().position().y, 9);
    EXPECT_EQ(hurdle.transform().position().z, 0) << "the push given while frozen is spent";

    rb.AddImpulse({0, 10, 10});
    run(0.1);
    // Five steps or so at 10 m/s make about 1 m, so half of that leaves room for a step more or
    // less.
    EXPECT_GT(hurdle.transform().position().z, 0.5f);
}

TEST_F(PhysicsSystemTest, KinematicTrainLetGoKeepsItsSpeedAndFalls) {
    GameObject& train = object("Train", {0, 10, 0}, "Player");
    box(train);
    Rigidbody& rb = body(train, true);
    Driver& driver = drive(train, {0, 0, 5});
    run(1);
    // The body is moved through its transform, so this velocity is derived from the distance
    // covered per step: 0.1 m in 0.02 s.
    EXPECT_NEAR(rb.velocity.z, 5, 1e-3f) << "how fast the game moves it";
    EXPECT_NEAR(train.transform().position().y, 10, 1e-5f);

    // The driver has to be off before the switch to dynamic. Otherwise it would go on moving the
    // transform, and the distance below would not show what the body does by itself.
    driver.setEnabled(false);
    rb.isKinematic = false;
    const float z = train.transform().position().z;
    run(1);
    // One second at the 5 m/s kept from before, give or take about a step and a half of travel.
    EXPECT_NEAR(train.transform().position().z - z, 5, 0.15f);
    EXPECT_LT(train.transform().position().y, 6);
}

// Two trigger gates over one spot, a train standing inside both. The first gate's handler does
// something to the train while the step's contacts are being handed out.
struct HandlerCase {
    const char* name;
    // Called with the train's object from within the first gate's enter hook.
    std::function<void(GameObject&)> act;
    std::vector<std::string> gatesHear; // in both gates, over the next steps
};

void PrintTo(const HandlerCase& c, std::ostream* os) {
    *os << c.name;
}

class HandlerChangesTheOther : public PhysicsSystemTest, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(HandlerChangesTheOther, DeliveryGoesOnSafely) {
    GameObject& firstObject = object("First", {0, 0, 0});
    box(firstObject, {2, 2, 2}, true);
    ContactRecorder& first = listen(firstObject);
    // At this point the contacts are only partly delivered. The second gate must still get its
    // enter, while the train, already destroyed or inactive, must get nothing.
    first.whenEntered = [&](Collider& other) { GetParam().act(other.gameObject()); };
    GameObject& secondObject = object("Second", {0, 0, 0});
    box(secondObject, {2, 2, 2}, true);
    ContactRecorder& second = listen(secondObject);
    GameObject& trainObject = object("Train", {0, 0, 0}, "Player");
    box(trainObject);
    body(trainObject, true);
    // The count lives outside the recorder because the Destroys case takes the recorder away
    // together with the train.
    int trainHeard = 0;
    listen(trainObject).counter = &trainHeard;

    QuietLog quiet;
    run(0.5);
    EXPECT_EQ(first.hooks(), GetParam().gatesHear);
    EXPECT_EQ(second.hooks(), GetParam().gatesHear) << "the second gate still hears of the train";
    EXPECT_EQ(trainHeard, 0) << "a train being destroyed or switched off hears nothing";
    // The two gates remain. The train's body has to go in both cases, whether its object was
    // destroyed or merely switched off.
    EXPECT_EQ(engine->system<PhysicsSystem>()->bodyCount(), 2u);
    // The message after the check is evaluated only on failure, when there is at least one line,
    // so front() is not called on an empty list.
    EXPECT_TRUE(Log::lines().empty()) << Log::lines().front();
}

// The two cases differ in the ending: a destroyed train brings no exit, a train switched off
// brings one. Neither gives a stay, because the train is out before the next step can report it.
INSTANTIATE_TEST_SUITE_P(PhysicsSystem, HandlerChangesTheOther,
                         ::testing::Values(HandlerCase{"Destroys",
                                                       [](GameObject& o) { GameObject::destroy(&o); },
                                                       {"triggerEnter"}},
                                           HandlerCase{"SwitchesOff",
                                                       [](GameObject& o) { o.setActive(false); },
                                                       {"triggerEnter", "triggerExit"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsSystemTest, SwitchedOffColliderTellsTheOtherSideAndItsOwnObjectItLeft) {
    GameObject& gateObject = object("Gate", {0, 0, 0});
    box(gateObject, {2, 2, 2}, true);
    ContactRecorder& gate = listen(gateObject);
    GameObject& trainObject = object("Train", {0, 0, 0}, "Player");
    BoxCollider& collider = box(trainObject);
    body(trainObject, true);
    ContactRecorder& train = listen(trainObject);
    run(0.1);

    // Only the collider goes off. The train object and its recorder stay active, so the train
    // hears the exit as well, unlike a train switched off as a whole.
    collider.setEnabled(false);
    run(0.1);
    EXPECT_EQ(gate.hooks(), (std::vector<std::string>{"triggerEnter", "triggerStay", "triggerExit"}));
    EXPECT_EQ(train.hooks(), gate.hooks());

    collider.setEnabled(true);
    run(0.1);
    EXPECT_EQ(gate.hooks().back(), "triggerStay");
    // Switching the collider on again inside the gate counts as a new entry.
    EXPECT_EQ(gate.stepsOf("triggerEnter").size(), 2u);
}

// A train of two overlapping parts under one Rigidbody runs through a gate.
TEST_F(PhysicsSystemTest, PartsOfOneBodyNeverTouchEachOtherAndADynamicBodyKeepsOnePart) {
    GameObject& gateObject = object("Gate", {0, 0, 3});
    box(gateObject, {2, 2, 2}, true);
    ContactRecorder& gate = listen(gateObject);
    GameObject& trainObject = object("Train", {0, 0, 0}, "Player");
    Rigidbody& rb = body(trainObject, true);
    drive(trainObject, {0, 0, 5});
    ContactRecorder& train = listen(trainObject);
    // The Cab's front starts at z = 1 and reaches the gate's near face at z = 2 after 10 steps.
    // The Car's front starts at z = 0 and needs 20, so both are inside within the 25 steps of the
    // run.
    box(object("Cab", {0, 0, 0.5f}, "Player", &trainObject));
    box(object("Car", {0, 0, -0.5f}, "Player", &trainObject));

    run(0.5);
    EXPECT_EQ(gate.stepsOf("triggerEnter").size(), 2u) << "each part enters the gate";
    for (const Heard& h : train.heard)
        EXPECT_EQ(h.other, "Gate");
    // One body for the gate and one for each collider of the train: a kinematic Rigidbody with
    // several colliders is spread over several bodies.
    EXPECT_EQ(engine->system<PhysicsSystem>()->bodyCount(), 3u);

    QuietLog quiet;
    // A dynamic body is simulated as one collider, so this switch drops the Car while the Cab
    // stays in.
    rb.isKinematic = false;
    rb.useGravity = false;
    run(0.5);
    EXPECT_EQ(engine->system<PhysicsSystem>()->bodyCount(), 2u) << "the gate and the cab";
    // One line for the whole run, not one per step, and it names the collider by its path.
    EXPECT_EQ(Log::countContaining("/Train/Car (BoxCollider) is left out"), 1u);
}

TEST_F(PhysicsSystemTest, ResizingAColliderInsideATriggerKeepsTheContactStaying) {
    GameObject& gateObject = object("Gate", {0, 0, 0});
    BoxCollider& gateBox = box(gateObject, {2, 2, 2}, true);
    ContactRecorder& gate = listen(gateObject);
    GameObject& trainObject = object("Train", {0, 0, 0}, "Player");
    box(trainObject);
    body(trainObject, true);
    run(0.1);

    // The shape changes while the train is inside. If the change showed up as leaving and entering
    // again, hooks() would list an exit and a second enter.
    gateBox.size = {3, 3, 3};
    trainObject.transform().setLocalScale({1.5f, 1, 1});
    run(0.1);
    EXPECT_EQ(gate.hooks(), (std::vector<std::string>{"triggerEnter", "triggerStay"}));
}

// A ball dropped from 2 m onto a floor; their surfaces change while it falls, as a crash
// changes a train's material at run time.
struct BounceCase {
    const char* name;
    float bounciness;
    // The limit in metres for the ball's height after landing; above tells whether the ball has to
    // pass it or stay under it.
    float highestAfterLanding;
    bool above;
};

void PrintTo(const BounceCase& c, std::ostream* os) {
    *os << c.name;
}

class MaterialChange : public PhysicsSystemTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(MaterialChange, ReachesTheBodiesInTheNextStep) {
    // The floor is 1 m thick, so its top lies at y = 0.
    GameObject& floor = object("Floor", {0, -0.5f, 0});
    BoxCollider& floorBox = box(floor, {10, 1, 10});
    GameObject& ball = object("Ball", {0, 2, 0});
    auto* ballShell = ball.addComponent<SphereCollider>();
    body(ball, false);
    ContactRecorder& heard = listen(ball);
    // Five steps of falling cover about 6 cm, so the ball is still far from the floor when the
    // surfaces change.
    run(0.1);
    ASSERT_TRUE(heard.heard.empty()) << "still falling";

    // Both surfaces get the same value, so the outcome does not depend on how the two are
    // combined.
    floorBox.material.bounciness = GetParam().bounciness;
    ballShell->material = {0.6f, GetParam().bounciness};
    // A fall of at most 2 m takes less than 0.64 s, so the first landing is over well before this
    // run ends.
    run(1.4);
    ASSERT_FALSE(heard.stepsOf("collisionEnter").empty());
    float highest = 0;
    // Running one frame at a time lets the loop catch the top of a bounce, which a check at the
    // end of a longer run could miss.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        highest = std::max(highest, ball.transform().position().y);
    }
    if (GetParam().above)
        EXPECT_GT(highest, GetParam().highestAfterLanding);
    else
        EXPECT_LT(highest, GetParam().highestAfterLanding);
}

INSTANTIATE_TEST_SUITE_P(PhysicsSystem, MaterialChange,
                         ::testing::Values(BounceCase{"Dull", 0, 0.6f, false},
                                           BounceCase{"Bouncy", 1, 1.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsSystemTest, ColliderThatCannotBeSimulatedIsOneErrorLineUntilItChanges) {
    GameObject& gateObject = object("Gate", {0, 0, 0});
    // With no height there is no volume to simulate. The collider stays without a body, and the
    // run of many steps must still give a single line.
    BoxCollider& gate = box(gateObject, {2, 0, 2}, true);
    QuietLog quiet;
    run(0.5);
    EXPECT_EQ(Log::countContaining("/Gate (BoxCollider) cannot take part in physics"), 1u);
    EXPECT_EQ(engine->system<PhysicsSystem>()->bodyCount(), 0u);

    // A changed size is enough to have the collider tried again; it need not be switched off and
    // on.
    gate.size = {2, 2, 2};
    run(0.1);
    EXPECT_EQ(engine->system<PhysicsSystem>()->bodyCount(), 1u);
}

// What `raildrive validate` says about physics components in scene data.
struct CheckCase {
    const char* name;
    // Adds the component under test to the given object, with whatever else the case needs, and
    // returns the one whose checks are to run.
    std::function<Component&(GameObject&)> make;
    std::string problem; // empty: none
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsChecks : public PhysicsSystemTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(PhysicsChecks, ReportWhatCannotBeSimulated) {
    Component& c = GetParam().make(object("Thing", {0, 0, 0}));
    std::vector<std::string> problems;
    // The checks registered for the type are called directly. No frame is run, so the result does
    // not depend on the simulation.
    for (const auto& check : c.typeInfo().allChecks())
        check(c, problems);
    if (GetParam().problem.empty()) {
        EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
        // Exactly one problem: a single bad value must not set off further messages.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(GetParam().problem), std::string::npos) << problems[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsSystem, PhysicsChecks,
    ::testing::Values(CheckCase{"FlatBox",
                                [](GameObject& o) -> Component& {
                                    auto* c = o.addComponent<BoxCollider>();
                                    c->size = {1, 0, 1};
                                    return *c;
                                },
                                "size must be positive on every axis, got (1, 0, 1)"},
                      CheckCase{"NegativeRadius",
                                [](GameObject& o) -> Component& {
                                    auto* c = o.addComponent<SphereCollider>();
                                    c->radius = -1;
                                    return *c;
                                },
                                "radius must be positive, got -1"},
                      CheckCase{"OverBouncy",
                                [](GameObject& o) -> Component& {
                                    auto* c = o.addComponent<SphereCollider>();
                                    c->material.bounciness = 2;
                                    return *c;
                                },
                                "material: bounciness must be between 0 and 1"},
                      CheckCase{"MasslessDynamicBody",
                                [](GameObject& o) -> Component& {
                                    auto* rb = o.addComponent<Rigidbody>();
                                    rb->mass = 0;
                                    return *rb;
                                },
                                "mass must be positive"},
                      CheckCase{"DynamicBodyOfTwoColliders",
                                [](GameObject& o) -> Component& {
                                    o.addComponent<BoxCollider>();
                                    // The collider on a child counts too, which makes two together
                                    // with the box on the object itself.
                                    GameObject::create("Cab", &o).addComponent<SphereCollider>();
                                    return *o.addComponent<Rigidbody>();
                                },
                                "a dynamic body is simulated as one collider, but 2 colliders belong to it"},
                      CheckCase{"MasslessKinematicBody",
                                [](GameObject& o) -> Component& {
                                    auto* rb = o.addComponent<Rigidbody>();
                                    // Mass has no part in moving a kinematic body, so zero is
                                    // accepted here although the dynamic case above refuses it.
                                    rb->mass = 0;
                                    rb->isKinematic = true;
                                    return *rb;
                                },
                                ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsSystemTest, SceneDataFillsTheFieldsAndTheBodyMovesWithIt) {
    load("PhysicsCart");
    GameObject* cart = Scene::active()->find("/Cart");
    ASSERT_NE(cart, nullptr);
    auto* rb = cart->getComponent<Rigidbody>();
    auto* ball = cart->getComponent<SphereCollider>();
    ASSERT_TRUE(rb && ball);
    EXPECT_EQ(rb->mass, 2);
    EXPECT_TRUE(rb->freezePositionY);
    // Compares the whole material, so both of its fields have to arrive from the scene data.
    EXPECT_EQ(ball->material, (PhysicsMaterial{0.1f, 0.5f}));
    auto* gate = Scene::active()->find("/Gate")->getComponent<BoxCollider>();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->isTrigger);
    EXPECT_EQ(gate->size, Vec3(2, 2, 2));

    run(1);
    EXPECT_NEAR(cart->transform().position().z, 5, 0.15f) << "it starts at the velocity it was given";
    // Exact, because freezePositionY holds the height itself and does not merely balance gravity.
    EXPECT_EQ(cart->transform().position().y, 1) << "held in height against gravity";
}

} // namespace
