#include "TrackSideFixture.h"
#include "game/track/ChangeAngle.h"
#include "game/track/ChangeAngleFall.h"
#include "game/track/ChangeAngleMode.h"
#include "game/train/SmoothFollow.h"

#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

// The chase camera's volumes: direct writes of its height and distance, which its own glide
// then carries back to the pose that `changeAngle` chooses.
namespace {

struct Volume {
    const char* tag;
    float z;
};

struct CameraCase {
    const char* name;
    bool farPose;
    std::vector<Volume> volumes;
    const char* wagon;
    std::vector<float> writes; // the field's value right after each sudden change
    float goal;                // where it glides afterwards
};

class CameraVolumesTest : public TrackSideFixture {
protected:
    static SmoothFollow& chase() { return component<SmoothFollow>("/ChaseCam"); }

    void startIn(bool farPose) {
        load("TrackSide");
        ChangeAngleFall::changeAngle = farPose;
        ChangeAngleMode::change_val = false;
        chase().height = farPose ? 7 : 4.96f;
        chase().distance = farPose ? 20 : 8.09f;
    }
    template <class T> void place(const CameraCase& c) {
        for (const Volume& v : c.volumes)
            volume<T>(v.tag, {3, 0, v.z}, {14, 6, 2}).Camera = &object("/ChaseCam");
    }
    // Drives the wagon past the volumes, noting the field's value after each sudden change and
    // each change of `change_val`.
    std::vector<float> suddenChanges(float SmoothFollow::*field, const char* wagon) {
        std::vector<float> changes;
        float last = chase().*field;
        flags = {ChangeAngleMode::change_val};
        drive(wagon, 20);
        runUntil([&] {
            if (std::abs(chase().*field - last) > 0.5f) changes.push_back(chase().*field);
            last = chase().*field;
            if (ChangeAngleMode::change_val != flags.back()) flags.push_back(ChangeAngleMode::change_val);
            return object(wagon).transform().position().z > 60;
        });
        return changes;
    }
    // One frame of glide (2 % of the way at 50 frames a second) has already acted on each
    // written value when the test sees it.
    static void expectWrites(const std::vector<float>& seen, const std::vector<float>& written, float goal) {
        ASSERT_EQ(seen.size(), written.size());
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], written[i] + (goal - written[i]) * 0.02f, 1e-3f) << "change " << i;
    }

    std::vector<bool> flags; // ChangeAngleMode::change_val as it changed during the drive
};

TEST_F(CameraVolumesTest, HeightVolumesMoveTheCameraAtOnceAndItGlidesBackToItsPose) {
    const CameraCase cases[] = {
        {"lifted in the near pose", false, {{"AngleOn", 40}}, "/PlayerWagon", {7}, 4.96f},
        {"lowered in the far pose", true, {{"AngleOff", 40}}, "/PlayerWagon", {4.96f}, 7},
        {"a rival passes", false, {{"AngleOn", 40}}, "/RivalWagon", {}, 4.96f},
        {"a volume of no role", false, {{"Untagged", 40}}, "/PlayerWagon", {}, 4.96f},
    };
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(c.name);
        startIn(c.farPose);
        place<ChangeAngle>(c);
        expectWrites(suddenChanges(&SmoothFollow::height, c.wagon), c.writes, c.goal);
        runFor(4);
        EXPECT_NEAR(chase().height, c.goal, 0.05f);
    }
}

struct DistanceCase {
    CameraCase camera;
    bool shuttleStarted;
    std::vector<bool> flags; // change_val as it changes
};

TEST_F(CameraVolumesTest, DistanceVolumesPullTheCameraBackAndStartTheShuttleButNeverStopIt) {
    const DistanceCase cases[] = {
        {{"out and back in", false, {{"AngleOn", 40}, {"AngleOff", 44}}, "/PlayerWagon", {12, 8.09f}, 8.09f},
         true,
         {false, true, false}},
        {{"in while far", true, {{"AngleOff", 40}}, "/PlayerWagon", {8.09f}, 20}, false, {false}},
        {{"a rival passes", false, {{"AngleOn", 40}}, "/RivalWagon", {}, 8.09f}, false, {false}},
    };
    for (const DistanceCase& c : cases) {
        SCOPED_TRACE(c.camera.name);
        startIn(c.camera.farPose);
        place<ChangeAngleMode>(c.camera);
        auto& shuttle = component<rd::SplineFollower>("/Shuttle");
        for (rd::GameObject* on : rd::findObjectsWithTag("AngleOn"))
            on->getComponent<ChangeAngleMode>()->spline = &shuttle;
        expectWrites(suddenChanges(&SmoothFollow::distance, c.camera.wagon), c.camera.writes, c.camera.goal);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(shuttle.enabled(), c.shuttleStarted) << "an AngleOff volume leaves the shuttle running";
        runFor(6);
        EXPECT_NEAR(chase().distance, c.camera.goal, 0.1f);
    }
}

} // namespace
