/*
 * Drives wagons through two kinds of long zone and checks what each shows, hides and restores as a
 * train goes in and out. RemoveHurdle shows a button while any train is inside and pushes its
 * hurdle at each press; Chapy_Script swaps one slider for another and carries the value over, for
 * the player's train only. Both zones get their scene objects from the helpers, which must run
 * after the scene is loaded.
 */
#include "TrackSideFixture.h"
#include "game/track/Chapy_Script.h"
#include "game/track/RemoveHurdle.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The hurdle zone with its button, and the zone that swaps the throttle for a second slider.
namespace {

class HurdleAndSwapTest : public TrackSideFixture {
protected:
    RemoveHurdle& hurdleZone() {
        // Centred on 60 and 40 long, the zone runs from 40 to 80, so stops at 30, 60 and 100 lie
        // before, inside and behind it. Its width, from -4 to 10, takes in both wagons' tracks.
        auto& zone = volume<RemoveHurdle>("Untagged", {3, 0, 60}, {14, 6, 40});
        zone.Hurdle = &object("/Hurdle");
        zone.RemoveBtn = &object("/Canvas/RemoveBtn");
        return zone;
    }
    Chapy_Script& swapZone() {
        // The same box as the hurdle zone, so the same stops serve for the checks.
        auto& zone = volume<Chapy_Script>("Untagged", {3, 0, 60}, {14, 6, 40});
        zone.slider1 = &object("/Canvas/Slider1");
        zone.slider2 = &object("/Canvas/Slider2");
        return zone;
    }
    // Calls the handler by its registered name, so no click on the canvas is needed and the test
    // also depends on that name staying registered.
    static void press(RemoveHurdle& zone) { zone.typeInfo().findOperation("RemoveBtnClick")->call(zone, {}); }
};

TEST_F(HurdleAndSwapTest, TheHurdleButtonShowsWhileAnyTrainIsInTheZone) {
    for (const char* wagon : {"/PlayerWagon", "/RivalWagon"}) {
        SCOPED_TRACE(wagon);
        load("TrackSide");
        hurdleZone();
        drive(wagon, 20);
        ASSERT_TRUE(driveTo(wagon, 30));
        EXPECT_FALSE(active("/Canvas/RemoveBtn"));
        ASSERT_TRUE(driveTo(wagon, 60));
        EXPECT_TRUE(active("/Canvas/RemoveBtn"));
        ASSERT_TRUE(driveTo(wagon, 100));
        EXPECT_FALSE(active("/Canvas/RemoveBtn"));
    }
}

// Both presses fall between the same two frames and must add up: one gives 10 up and 10 forward,
// two give 20 and 20.
TEST_F(HurdleAndSwapTest, EachPressPushesTheHurdleUpAndForwardAgain) {
    for (int presses : {1, 2}) {
        SCOPED_TRACE(testing::Message() << presses << " presses");
        load("TrackSide");
        rd::Log::clearHistory();
        RemoveHurdle& zone = hurdleZone();
        frames(1, kStep);
        for (int i = 0; i < presses; ++i)
            press(zone);
        // The push shows in the body's velocity only after a further frame has run.
        frames(1, kStep);
        const rd::Vec3 velocity = component<rd::Rigidbody>("/Hurdle").velocity;
        EXPECT_NEAR(velocity.x, 0, 1e-4);
        EXPECT_NEAR(velocity.y, 10.0f * static_cast<float>(presses), 1e-3);
        EXPECT_NEAR(velocity.z, 10.0f * static_cast<float>(presses), 1e-3);
        EXPECT_EQ(logLines("Button Working"), 0u);
    }
}

TEST_F(HurdleAndSwapTest, TheSwapZoneHidesTheThrottleAndShowsItsValueOnTheSecondSlider) {
    swapZone();
    auto& first = component<rd::Slider>("/Canvas/Slider1");
    auto& second = component<rd::Slider>("/Canvas/Slider2");
    drive("/PlayerWagon", 20);
    ASSERT_TRUE(driveTo("/PlayerWagon", 60));
    EXPECT_FALSE(active("/Canvas/Slider1"));
    EXPECT_TRUE(active("/Canvas/Slider2"));
    // 0.4 is the value the first slider had before the swap; the second takes it over on entry.
    EXPECT_FLOAT_EQ(second.value, 0.4f);
    EXPECT_EQ(logLines("Starting Chapy Process"), 0u) << "nothing is written in every step inside";

    ASSERT_TRUE(driveTo("/PlayerWagon", 100));
    EXPECT_TRUE(active("/Canvas/Slider1"));
    EXPECT_FALSE(active("/Canvas/Slider2"));
    EXPECT_FLOAT_EQ(first.value, 0.4f) << "the hidden slider kept its value";
}

TEST_F(HurdleAndSwapTest, OtherTrainsLeaveTheSlidersAlone) {
    swapZone();
    drive("/RivalWagon", 20);
    // At 100 the rival has been through the whole zone, in and out, without leaving a trace on the
    // sliders.
    ASSERT_TRUE(driveTo("/RivalWagon", 100));
    EXPECT_TRUE(active("/Canvas/Slider1"));
    EXPECT_FALSE(active("/Canvas/Slider2"));
    EXPECT_EQ(logLines("Starting Chapy Process"), 0u);
}

} // namespace
