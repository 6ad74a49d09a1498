/*
 * Drives a wagon through two FreezeBody volumes and reads its Rigidbody constraints after each,
 * showing that the volume's tag decides between holding and freeing and that the rival's body is
 * left alone.
 */
#include "TrackSideFixture.h"
#include "game/track/FreezeBody.h"
#include "platform/physics/BodyConstraints.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

// Volumes that hold the player's train body still and let it go again.
namespace {

class TrainBodyVolumesTest : public TrackSideFixture {};

struct FreezeCase {
    const char* wagon;
    const char* first;
    const char* second;
    rd::BodyConstraints afterFirst;
    rd::BodyConstraints afterSecond;
};

TEST_F(TrainBodyVolumesTest, FreezeVolumesHoldAndFreeOnlyThePlayersTrainBody) {
    const auto none = rd::BodyConstraints::none();
    const auto all = rd::BodyConstraints::freezeAll();
    const FreezeCase cases[] = {
        {"/PlayerWagon", "FreezeOn", "FreezeOff", all, none},
        {"/PlayerWagon", "FreezeOn", "FreezeOn", all, all},
        {"/PlayerWagon", "Untagged", "FreezeOn", none, all},
        {"/RivalWagon", "FreezeOn", "FreezeOff", none, none},
    };
    for (const FreezeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wagon << " through " << c.first << " then " << c.second);
        // The reload puts both wagons back at 10 and drops the previous case's volumes and
        // constraints.
        load("TrackSide");
        volume<FreezeBody>(c.first, {3, 0, 40}, {14, 6, 2});
        volume<FreezeBody>(c.second, {3, 0, 80}, {14, 6, 2});
        auto& body = component<rd::Rigidbody>(c.wagon);
        drive(c.wagon, 20);
        // At 60 the wagon is past the first volume (39 to 41) and short of the second (79 to 81),
        // so each reading shows one volume's effect.
        ASSERT_TRUE(driveTo(c.wagon, 60));
        EXPECT_EQ(body.constraints(), c.afterFirst);
        ASSERT_TRUE(driveTo(c.wagon, 100));
        EXPECT_EQ(body.constraints(), c.afterSecond);
    }
}

} // namespace
