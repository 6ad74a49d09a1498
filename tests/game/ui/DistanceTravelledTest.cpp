#include "game/ui/DistanceTravelled.h"

#include "game/train/SplineControllerInputRail.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

// The endless distance: a tally of frames, one step of the distance every 500 frames while the
// throttle is off the brake on that frame.
namespace {

class DistanceTravelledTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        load("Empty");
        rd::GameObject& throttleObject = rd::GameObject::create("Throttle");
        throttle = throttleObject.addComponent<rd::Slider>();
        throttle->minValue = -1;
        auto* controller = throttleObject.addComponent<SplineControllerInputRail>();
        controller->speedSlider = throttle;
        controller->playerTrain.resize(1);
        rd::GameObject& counterObject = rd::GameObject::create("Distance");
        label = counterObject.addComponent<rd::Label>();
        counter = counterObject.addComponent<DistanceTravelled>();
        counter->DistanceText = label;
    }

    rd::Slider* throttle = nullptr;
    rd::Label* label = nullptr;
    DistanceTravelled* counter = nullptr;
};

TEST_F(DistanceTravelledTest, EveryFiveHundredFramesAddOne) {
    throttle->setValue(0.5f);
    frames(500);
    EXPECT_EQ(counter->DistanceShown, 0);
    frames(1);
    EXPECT_EQ(counter->DistanceShown, 1);
    EXPECT_EQ(label->text, "1");
    frames(500);
    EXPECT_EQ(counter->DistanceShown, 2);
    EXPECT_EQ(DistanceTravelled::instance.get(), counter);
}

TEST_F(DistanceTravelledTest, TheBrakeHeldThroughoutKeepsItAtZero) {
    throttle->setValue(-1);
    frames(1600);
    EXPECT_EQ(counter->DistanceShown, 0);
    EXPECT_EQ(label->text, "0");
}

TEST_F(DistanceTravelledTest, BrakingOnTheCountingFrameSkipsThatStepOnly) {
    throttle->setValue(0);
    frames(500);
    throttle->setValue(-1);
    frames(1);
    throttle->setValue(0);
    frames(500);
    EXPECT_EQ(counter->DistanceShown, 1);
}

TEST_F(DistanceTravelledTest, AStoppedCounterHoldsItsTally) {
    throttle->setValue(0.5f);
    frames(300);
    counter->ToggleRecord();
    frames(1000);
    EXPECT_EQ(counter->DistanceShown, 0);
    EXPECT_EQ(counter->value, 600);
    counter->ToggleRecord();
    frames(201);
    EXPECT_EQ(counter->DistanceShown, 1);
}

} // namespace
