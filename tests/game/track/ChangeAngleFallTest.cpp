/*
 * Checks how volumes with ChangeAngleFall set the static flag `changeAngle` when a wagon enters
 * them. The flag outlives a scene load, so each test writes it before driving. The first test
 * records the flag frame by frame through the two volumes of a ready scene; the second places a
 * single volume and compares the flag before and after.
 */
#include "game/track/ChangeAngleFall.h"

#include "TrackSideFixture.h"
#include "platform/core/Scene.h"
#include "platform/spline/SplineFollower.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <vector>

// The chase camera's pose volumes, on the fixture scene "TrackVolumes": an untagged wagon runs
// through a volume tagged "AngleOn" and then one tagged "AngleOff".
class ChangeAngleFallTest : public EngineFixture {};

TEST_F(ChangeAngleFallTest, AnyBodyEnteringChoosesFarExceptInAnAngleOffVolume) {
    ChangeAngleFall::changeAngle = false;
    load("TrackVolumes");
    rd::Scene::active()->find("/Wagon")->getComponent<rd::SplineFollower>()->speed = 20;
    // Holds the starting value and then one entry per change, so three entries mean exactly two
    // flips.
    std::vector<bool> flags{ChangeAngleFall::changeAngle};
    for (int frame = 0; frame < 330; ++frame) {
        frames(1);
        if (ChangeAngleFall::changeAngle != flags.back()) flags.push_back(ChangeAngleFall::changeAngle);
    }
    EXPECT_EQ(flags, (std::vector<bool>{false, true, false}));
}

namespace {

class PoseVolumeTest : public TrackSideFixture {};

struct PoseCase {
    const char* volumeTag;
    const char* wagon;
    bool before;
    bool after;
};

TEST_F(PoseVolumeTest, EveryTagButAngleOffChoosesTheFarPoseForWhateverEnters) {
    // The last case starts far and must stay far: the volume sets the flag to a fixed value and
    // does not toggle it.
    const PoseCase cases[] = {
        {"AngleOn", "/PlayerWagon", false, true},  {"Untagged", "/RivalWagon", false, true},
        {"FreezeOn", "/PlayerWagon", false, true}, {"AngleOff", "/PlayerWagon", true, false},
        {"AngleOff", "/RivalWagon", true, false},  {"AngleOn", "/PlayerWagon", true, true},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volumeTag << ", " << c.wagon << ", far before: " << c.before);
        load("TrackSide");
        ChangeAngleFall::changeAngle = c.before;
        volume<ChangeAngleFall>(c.volumeTag, {3, 0, 40}, {14, 6, 2});
        drive(c.wagon, 20);
        ASSERT_TRUE(driveTo(c.wagon, 60));
        EXPECT_EQ(ChangeAngleFall::changeAngle, c.after);
    }
}

} // namespace
