/*
 * Checks how a push of the turn lever switches junctions, and when lever and junction go back. A
 * junction needs one frame to subscribe to the lever; after that setValue reaches it through
 * valueChanged at once, so a switch shows without another frame. The returns are timed: the lever
 * is back in the centre between 0.5 s and 1.5 s after the push, a right junction between 1.5 s and
 * 2.5 s.
 */
#include "game/train/MDJunctionControl.h"

#include "platform/core/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

// A turn lever from -1 (left) to 1 (right) in the centre, and the junctions that it switches.
class MDJunctionControlTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        build();
    }
    // Also called at the start of a table case, to give it a fresh scene and lever. Pointers taken
    // before the call must not be used after it.
    void build() {
        load("Empty");
        lever = rd::GameObject::create("TurnLever").addComponent<rd::Slider>();
        lever->minValue = -1;
        lever->maxValue = 1;
        lever->setValueWithoutNotify(0);
    }
    // useJunction is the position before any push. A push inverts it, and does not simply set it
    // to true.
    MDJunctionControl* junction(bool isLeft, bool isRight, bool useJunction = false) {
        auto* j = rd::GameObject::create("Junction").addComponent<MDJunctionControl>();
        j->turnSlider = lever;
        j->isLeft = isLeft;
        j->isRight = isRight;
        j->UseJunction = useJunction;
        return j;
    }
    // Frames of 0.1 s.
    void seconds(double s) { frames(static_cast<int>(s * 10 + 0.5), 0.1); }

    rd::Slider* lever = nullptr;
};

TEST_F(MDJunctionControlTest, ARightJunctionSwitchesForTwoSecondsALeftOneUntilPushedAgain) {
    struct Case {
        const char* what;
        bool isLeft, isRight;
        float push;
        bool switchedAtOnce, switchedAfterTwoSeconds;
    };
    const Case cases[] = {
        {"right junction pushed right", false, true, 1, true, false},
        {"left junction pushed left", true, false, -1, true, true},
        {"right junction pushed left", false, true, -1, false, false},
        {"left junction pushed right", true, false, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build();
        MDJunctionControl* j = junction(c.isLeft, c.isRight);
        frames(1); // subscribes to the lever
        lever->setValue(c.push);
        EXPECT_EQ(j->UseJunction, c.switchedAtOnce);
        seconds(0.5);
        EXPECT_EQ(lever->value, c.push);
        seconds(1); // 1.5 s: the lever is back in the centre, the junction as it was pushed
        EXPECT_EQ(lever->value, 0);
        EXPECT_EQ(j->UseJunction, c.switchedAtOnce);
        seconds(1); // 2.5 s
        EXPECT_EQ(j->UseJunction, c.switchedAfterTwoSeconds);
    }
}

// Starting from true, the push gives false and the timed return gives true again. A junction that
// wrote fixed values would fail here.
TEST_F(MDJunctionControlTest, AJunctionSetInTheSceneSwitchesToClearAndBack) {
    MDJunctionControl* j = junction(false, true, true);
    frames(1);
    lever->setValue(1);
    EXPECT_FALSE(j->UseJunction);
    seconds(2.5);
    EXPECT_TRUE(j->UseJunction);
}

TEST_F(MDJunctionControlTest, EveryJunctionOnOneLeverReactsToOnePush) {
    MDJunctionControl* right1 = junction(false, true);
    MDJunctionControl* right2 = junction(false, true);
    MDJunctionControl* left = junction(true, false);
    frames(1);
    lever->setValue(1);
    // A single valueChanged call chain serves the three junctions. The left one hears the 1 as
    // well, but ignores it because it answers to -1.
    EXPECT_TRUE(right1->UseJunction);
    EXPECT_TRUE(right2->UseJunction);
    EXPECT_FALSE(left->UseJunction);
}

TEST_F(MDJunctionControlTest, TheDelaysCountGameTime) {
    MDJunctionControl* j = junction(false, true);
    frames(1);
    lever->setValue(1);
    rd::Time::setTimeScale(0);
    // Three seconds of frames are longer than both delays, yet at time scale 0 neither may run
    // out. The 2.5 s after the scale is back at 1 then cover both.
    seconds(3);
    EXPECT_EQ(lever->value, 1);
    EXPECT_TRUE(j->UseJunction);
    rd::Time::setTimeScale(1);
    seconds(2.5);
    EXPECT_EQ(lever->value, 0);
    EXPECT_FALSE(j->UseJunction);
}

TEST_F(MDJunctionControlTest, AJunctionThatIsGoneNoLongerListens) {
    MDJunctionControl* j = junction(false, true);
    frames(1);
    // The one listener is the junction's own. It has to go with the junction, because the lever
    // lives on and would otherwise call into a destroyed component.
    EXPECT_EQ(lever->valueChanged.listenerCount(), 1u);
    rd::GameObject::destroy(&j->gameObject());
    frames(1);
    EXPECT_EQ(lever->valueChanged.listenerCount(), 0u);
    lever->setValue(1); // no one to tell, and no error
    EXPECT_EQ(rd::Log::countContaining("Junction"), 0u);
}

} // namespace
