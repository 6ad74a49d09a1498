#include "game/track/ChangeAngleFall.h"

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
    std::vector<bool> flags{ChangeAngleFall::changeAngle};
    for (int frame = 0; frame < 330; ++frame) {
        frames(1);
        if (ChangeAngleFall::changeAngle != flags.back()) flags.push_back(ChangeAngleFall::changeAngle);
    }
    EXPECT_EQ(flags, (std::vector<bool>{false, true, false}));
}
