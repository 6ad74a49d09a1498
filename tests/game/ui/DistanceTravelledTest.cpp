#include "game/ui/DistanceTravelled.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "tests/game/track/TrackLevelFixture.h"

#include <cmath>
#include <gtest/gtest.h>

// The endless distance: the metres the driven train travels while the counter runs, shown with
// "m", the same at any frame rate. The level "TrackLevel" drives its endless train along a
// straight line, so the way it went is how far its lead car's body moved.
namespace {

class DistanceTravelledTest : public TrackLevelFixture {
protected:
    DistanceTravelled& counter() { return *DistanceTravelled::instance; }
    static float carAt() { return trainBody(kEndless).transform().position().z; }
    static std::string shown() { return component<rd::Label>("/Canvas/DistanceBg/Distance").text; }
    void runFor(double seconds, double step) { frames(static_cast<int>(std::lround(seconds / step)), step); }
};

TEST_F(DistanceTravelledTest, ItCountsTheMetresTheTrainTravelledWhateverTheFrameRate) {
    for (double step : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
        SCOPED_TRACE(testing::Message() << 1 / step << " frames a second");
        play(kEndless);
        const float from = carAt();
        runFor(12, step);
        const float travelled = carAt() - from;
        ASSERT_GT(travelled, 100) << "the train drives";
        EXPECT_NEAR(counter().totalDistance, travelled, 0.01f);
        EXPECT_EQ(counter().DistanceShown, static_cast<int>(std::floor(counter().totalDistance)));
        EXPECT_EQ(shown(), std::to_string(counter().DistanceShown) + " m");
    }
}

// Braked, the train only creeps (a train on the line never stops dead): the metres shown stand.
TEST_F(DistanceTravelledTest, ABrakedTrainAddsNoMore) {
    play(kEndless);
    runFor(3, kStep);
    component<rd::Slider>("/Canvas/Throttle").setValue(-1);
    const auto& body = component<rd::SplineFollower>(trainPath(kEndless) + "/Car/Body");
    ASSERT_TRUE(runUntil([&] { return body.speed < 0.01f; })) << "the brake stops the train";
    const float braked = counter().totalDistance;
    EXPECT_GT(braked, 10);
    runFor(10, kStep);
    EXPECT_NEAR(counter().totalDistance, braked, 0.02f);
    EXPECT_EQ(shown(), DistanceTravelled::metres(static_cast<int>(std::floor(counter().totalDistance))));
}

// The end of a run stops the counter; started again, it counts on from where the train is then,
// never the way the train went meanwhile.
TEST_F(DistanceTravelledTest, AStoppedCounterHoldsItsCountAndGoesOnFromWhereTheTrainIsThen) {
    play(kEndless);
    runFor(2, kStep);
    counter().ToggleRecord();
    const float held = counter().totalDistance;
    const std::string heldText = shown();
    runFor(3, kStep);
    EXPECT_EQ(counter().totalDistance, held);
    EXPECT_EQ(shown(), heldText);
    counter().ToggleRecord();
    runFor(kStep, kStep); // takes its place
    const float from = carAt();
    runFor(2, kStep);
    EXPECT_NEAR(counter().totalDistance, held + (carAt() - from), 0.01f);
}

TEST_F(DistanceTravelledTest, WithoutADrivenTrainItCountsNothingAndSaysSo) {
    QuietLog quiet;
    load("Empty");
    rd::GameObject& object = rd::GameObject::create("Distance");
    auto* label = object.addComponent<rd::Label>();
    auto* alone = object.addComponent<DistanceTravelled>();
    alone->DistanceText = label;
    frames(30);
    EXPECT_EQ(alone->totalDistance, 0);
    EXPECT_EQ(label->text, "0 m");
    EXPECT_EQ(rd::Log::countContaining("the scene has no driven train to measure"), 1u);
}

} // namespace
