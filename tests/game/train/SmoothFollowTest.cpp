/*
 * Checks a chase camera that stands behind and above its target and glides to where it is wanted.
 * ChangeAngleFall::changeAngle chooses between two poses: height 4.96 with distance 8.09, or
 * height 7 with distance 20. Tests use settle() to skip the glide, then lower one rate to measure
 * it alone. The height and distance fields glide in real time, while the camera's actual height
 * and heading follow in game time, so the two groups behave differently in a pause.
 */
#include "game/train/SmoothFollow.h"

#include "TrainInUse.h"
#include "game/track/ChangeAngleFall.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <ostream>
#include <string>

namespace {

// Puts the train in use in its own start, as the level controller does, after the camera's.
class LateTrainChooser : public rd::Component {
public:
    TrainInUse* level = nullptr;
    void start() override { level->putInUse(); }
};

} // namespace

RD_COMPONENT(LateTrainChooser) {}

namespace {

// Length in seconds of a frame run by frames(n) when no step is given; the expected glides are
// worked out from it.
constexpr float kStep = 1.0f / 60.0f;
// Rates so high that one frame's factor reaches 1: the camera stands where it is wanted at once.
constexpr float kAtOnce = 1000;

void expectNear(rd::Vec3 actual, rd::Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class SmoothFollowTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        load("Empty");
        // This flag is static and outlives a test, so it is set here as well as in TearDown, and a
        // test always begins with the near pose.
        ChangeAngleFall::changeAngle = false;
        aim = &rd::GameObject::create("Aim");
        aim->transform().setPosition({10, 2, 30});
        camera = rd::GameObject::create("Chase").addComponent<SmoothFollow>();
        camera->target = aim;
    }
    void TearDown() override {
        ChangeAngleFall::changeAngle = false;
        rd::Time::setTimeScale(1);
        EngineFixture::TearDown();
    }
    // At 1/60 s a frame, a rate of 1000 gives a factor of about 16.7, which counts as 1. The two
    // damping rates need running game time: at time scale 0 their factor is 0 however high the
    // rate.
    void settle(SmoothFollow& c) {
        c.rotationDamping = kAtOnce;
        c.heightDamping = kAtOnce;
        c.speed_lerp = kAtOnce;
    }
    rd::Vec3 cameraPosition() const { return camera->transform().position(); }

    rd::GameObject* aim = nullptr;
    SmoothFollow* camera = nullptr;
};

struct PoseCase {
    const char* name;
    bool changeAngle;
    float height;
    float distance;
};

// googletest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const PoseCase& c, std::ostream* os) {
    *os << c.name;
}

class SmoothFollowPose : public SmoothFollowTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(SmoothFollowPose, StandsBehindAndAboveTheTargetLookingAtIt) {
    const PoseCase& c = GetParam();
    ChangeAngleFall::changeAngle = c.changeAngle;
    settle(*camera);
    frames(1);
    EXPECT_FLOAT_EQ(camera->height, c.height);
    EXPECT_FLOAT_EQ(camera->distance, c.distance);
    // The target is at (10, 2, 30) and heads along +Z, so the near pose is (10, 6.96, 21.91), from
    // where the camera looks along (0, -4.96, 8.09), normalised.
    expectNear(cameraPosition(), {10, 2 + c.height, 30 - c.distance});
    expectNear(camera->transform().forward(), glm::normalize(rd::Vec3(0, -c.height, c.distance)));
}

// The lambda turns the case's name into the test's name, so the names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(SmoothFollow, SmoothFollowPose,
                         ::testing::Values(PoseCase{"Near", false, 4.96f, 8.09f},
                                           PoseCase{"Far", true, 7, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TurnCase {
    const char* name;
    float rotationDamping;
    rd::Vec3 offset; // of the camera from the target, along the ground
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class SmoothFollowTurn : public SmoothFollowTest, public ::testing::WithParamInterface<TurnCase> {};

// The train heads along +X; the camera started out heading along +Z.
TEST_P(SmoothFollowTurn, SwingsRoundBehindTheTrainOnlyWithARotationRate) {
    const TurnCase& c = GetParam();
    settle(*camera);
    camera->rotationDamping = c.rotationDamping;
    // A yaw of 90 degrees turns +Z into +X, so behind the train now means towards -X: the offset
    // should go from z = -8.09 to x = -8.09. At rate 0 the factor is 0 in each of the 120 frames
    // and the camera keeps its old side.
    aim->transform().setEulerAngles({0, 90, 0});
    frames(120);
    const rd::Vec3 offset = cameraPosition() - aim->transform().position();
    EXPECT_NEAR(offset.x, c.offset.x, 1e-3);
    EXPECT_NEAR(offset.z, c.offset.z, 1e-3);
    EXPECT_NEAR(offset.y, 4.96f, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(SmoothFollow, SmoothFollowTurn,
                         ::testing::Values(TurnCase{"NoRateNeverTurns", 0, {0, 0, -8.09f}},
                                           TurnCase{"ARateEndsBehindTheTrain", kAtOnce, {-8.09f, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmoothFollowTest, AGentleRotationRateTurnsPartOfTheWayEachFrame) {
    settle(*camera);
    // Set after settle(), which would overwrite it. The other rates stay high, so only the heading
    // is still on its way, and the camera's yaw shows it because the camera looks at the target
    // from straight behind.
    camera->rotationDamping = 3;
    aim->transform().setEulerAngles({0, 90, 0});
    frames(1);
    // Heading 0 to 90 with a factor of 3 / 60.
    EXPECT_NEAR(rd::deltaAngle(0, camera->transform().eulerAngles().y), 4.5f, 1e-3);
}

struct GlideCase {
    const char* name;
    float timeScale;
};

void PrintTo(const GlideCase& c, std::ostream* os) {
    *os << c.name;
}

class SmoothFollowGlide : public SmoothFollowTest, public ::testing::WithParamInterface<GlideCase> {};

// Both time scales must give the same numbers, which holds only if the glide uses unscaled time.
// In the first frame height goes from 10 to 10 - 5.04 / 60 = 9.916 and distance from 20 to 20 -
// 11.91 / 60 = 19.8015.
TEST_P(SmoothFollowGlide, HeightAndDistanceGlideInRealTime) {
    rd::Time::setTimeScale(GetParam().timeScale);
    camera->speed_lerp = 1;
    camera->height = 10;
    camera->distance = 20;
    frames(1);
    EXPECT_NEAR(camera->height, 10 + (4.96f - 10) * kStep, 1e-5);
    EXPECT_NEAR(camera->distance, 20 + (8.09f - 20) * kStep, 1e-5);
    frames(59);
    // A frame leaves 59/60 of the gap, so after 60 frames about 0.365 of it remains: 4.96 + 5.04 *
    // 0.365 is about 6.80.
    const float left = std::pow(1 - kStep, 60.0f);
    EXPECT_NEAR(camera->height, 4.96f + (10 - 4.96f) * left, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(SmoothFollow, SmoothFollowGlide,
                         ::testing::Values(GlideCase{"Running", 1}, GlideCase{"Paused", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmoothFollowTest, WhilePausedTheCameraHoldsItsHeightAndHeading) {
    camera->heightDamping = 5;
    camera->rotationDamping = 5;
    camera->transform().setPosition({0, 1, 0});
    rd::Time::setTimeScale(0);
    aim->transform().setEulerAngles({0, 90, 0});
    frames(30);
    EXPECT_NEAR(cameraPosition().y, 1, 1e-4);
    // The heading is still 0 although the train has turned by 90 degrees, so the camera stays on
    // the -Z side. Its place along the ground is not damped: it leaves (0, 1, 0) for the target
    // even in a pause. Only y = 1 is held, 1 below the target's 2.
    expectNear(cameraPosition() - aim->transform().position(), {0, 1 - 2, -camera->distance});
}

TEST_F(SmoothFollowTest, AVolumesDirectWriteMovesTheCameraAtOnceAndThenGlidesBack) {
    settle(*camera);
    frames(1);
    camera->speed_lerp = 1;
    camera->height = 7; // as the "AngleOn" camera volume sets it
    frames(1);
    // The glide runs before the camera is placed: height is 7 - 2.04 / 60 = 6.966 and the camera
    // is at y = 8.966 in the same frame.
    const float glided = 7 + (4.96f - 7) * kStep;
    EXPECT_NEAR(camera->height, glided, 1e-5);
    EXPECT_NEAR(cameraPosition().y, 2 + glided, 1e-4);
    frames(600);
    EXPECT_NEAR(camera->height, 4.96f, 1e-3);
}

TEST_F(SmoothFollowTest, WithoutATargetTheCameraStaysWhereItIs) {
    camera->target = nullptr;
    camera->transform().setPosition({1, 2, 3});
    rd::Log::clearHistory();
    frames(10);
    expectNear(cameraPosition(), {1, 2, 3});
    // The fixture never sets height, so 5 is the component's own initial value. A glide towards
    // 4.96 would have changed it.
    EXPECT_FLOAT_EQ(camera->height, 5) << "no glide either";
    EXPECT_EQ(rd::Log::countContaining(""), 0u);
}

TEST_F(SmoothFollowTest, ATargetThatGoesAwayLeavesTheCameraWhereItWas) {
    settle(*camera);
    frames(1);
    const rd::Vec3 last = cameraPosition();
    // The camera still refers to the aim when it is destroyed, and must then behave as it does
    // with no target at all.
    rd::GameObject::destroy(aim);
    frames(5);
    expectNear(cameraPosition(), last);
}

TEST_F(SmoothFollowTest, FollowsTheTrainThatTheLevelControllerPutInUse) {
    TrainInUse level;
    level.aim->transform().setPosition({-5, 0, 0});
    level.putInUse();
    // This camera gets no target from the test, so it can only have found the aim through the
    // train in use.
    auto* chase = rd::GameObject::create("Chase in level").addComponent<SmoothFollow>();
    settle(*chase);
    frames(1);
    EXPECT_EQ(chase->target.get(), level.aim);
    expectNear(chase->transform().position(), {-5, 4.96f, -8.09f});
}

TEST_F(SmoothFollowTest, ACameraThatStartsBeforeTheLevelControllerChoosesStillFindsTheTrain) {
    TrainInUse level;
    auto* chase = rd::GameObject::create("Early chase").addComponent<SmoothFollow>();
    // Created after the camera, so the train is chosen only once the camera has started. One frame
    // must still be enough to find it.
    rd::GameObject::create("Chooser").addComponent<LateTrainChooser>()->level = &level;
    frames(1);
    EXPECT_EQ(chase->target.get(), level.aim);
}

TEST_F(SmoothFollowTest, WithoutATrainInUseTheScenesTargetStays) {
    // That a train exists is not enough to replace the target; it has to be put in use.
    TrainInUse level; // nothing put in use
    frames(3);
    EXPECT_EQ(camera->target.get(), aim);
}

} // namespace
