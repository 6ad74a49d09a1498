/*
 * Follows the countdown from level entry to its result. Each test enters a level through the
 * fixture, then either closes the mission box or calls StartTimer directly, steps game time and
 * reads the Timer's public fields. The time bar and the shown panel are checked as the visible
 * ends of the same countdown.
 */
#include "game/ui/Timer.h"

#include "LevelInterfaceFixture.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>
#include <string>

// The countdown of the level's time limit (the fixture's levels have 90 s).
namespace {

class TimerTest : public LevelInterfaceFixture {
protected:
    static Timer& timer() { return *object("/Run").getComponent<Timer>(); }
    static rd::Slider& bar() { return *object("/Canvas/TimeBar").getComponent<rd::Slider>(); }
};

TEST_F(TimerTest, TheRunIsLostWhenTheLevelsTimeRunsOutAfterTheMissionStarts) {
    enter({});
    skipIntro();
    runFor(20);
    EXPECT_EQ(timer().timeLeft, 300) << "no countdown while the mission box is open";
    // The flag is true before the start as well as after the time has run out, so timeLeft and the
    // panel are needed to tell the two apart.
    EXPECT_TRUE(timer().stop);
    run().DeactiveMissionDialog();
    frames(1, kStep);
    EXPECT_EQ(bar().maxValue, 90);
    EXPECT_NEAR(bar().value, 90, 0.02) << "the bar starts full";
    runFor(89.97);
    EXPECT_EQ(panelShown(), "");
    runFor(0.05);
    EXPECT_EQ(panelShown(), "lose");
    EXPECT_TRUE(timer().stop);
    EXPECT_EQ(timer().minuteText, "00");
    EXPECT_EQ(timer().secondsText, "00");
    EXPECT_EQ(events("Mode 1 Level 1 Lost"), 1u);
}

TEST_F(TimerTest, AFrozenGameHoldsTheCountdown) {
    enter({});
    skipIntro();
    run().DeactiveMissionDialog();
    runFor(10);
    const float left = timer().timeLeft;
    // The 60 s that follow count for nothing at time scale 0; the next second at scale 1 takes off
    // just one.
    rd::Time::setTimeScale(0);
    runFor(60);
    EXPECT_EQ(timer().timeLeft, left);
    rd::Time::setTimeScale(1);
    runFor(1);
    EXPECT_NEAR(timer().timeLeft, left - 1, 0.02);
}

struct TextCase {
    float from;
    const char* minutes;
    const char* seconds;
};

TEST_F(TimerTest, TheTimeLeftIsKeptAsTwoDigitMinutesAndSeconds) {
    enter({});
    // Fractions are cut off, not rounded: 59.999 shows 59 and never 60. From 100 minutes on, the
    // text grows to three digits.
    const TextCase cases[] = {{75.5f, "01", "15"},
                              {600.5f, "10", "00"},
                              {9.5f, "00", "09"},
                              {59.999f, "00", "59"},
                              {6000.5f, "100", "00"}};
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.from);
        timer().StartTimer(c.from);
        frames(1, kStep);
        EXPECT_EQ(timer().minuteText, c.minutes);
        EXPECT_EQ(timer().secondsText, c.seconds);
    }
}

TEST_F(TimerTest, ASecondStartBeginsAgainFromTheNewValue) {
    enter({});
    timer().StartTimer(30);
    runFor(10);
    timer().StartTimer(50);
    EXPECT_FALSE(timer().stop);
    EXPECT_EQ(timer().timeLeft, 50);
    EXPECT_EQ(timer().totalTime, 50);
}

} // namespace
