/*
 * Runs a component's coroutines and its delayed calls by name over a set number of frames and
 * checks when each goes on or ends. The coroutines note their progress in steps and the named
 * calls count pings, so a test compares these after frames(). A frame lasts 1/60 s; the time scale
 * slows or stops game time but not real time. It is also checked that switching the object off
 * ends its routines for good.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class Stepper : public rd::Component {
public:
    std::vector<std::string> steps;
    int pings = 0;

    rd::Routine waitGame(double s) {
        steps.push_back("begin");
        co_await rd::waitSeconds(s);
        steps.push_back("game");
    }
    rd::Routine waitReal(double s) {
        steps.push_back("begin");
        co_await rd::waitRealSeconds(s);
        steps.push_back("real");
    }
    rd::Routine everyFrame(int n) {
        // The note comes before the wait, so f0 is made without a frame and each later note needs
        // one more.
        for (int i = 0; i < n; ++i) {
            steps.push_back("f" + std::to_string(i));
            co_await rd::nextFrame();
        }
    }
    rd::Routine switchesItselfOff() {
        steps.push_back("before");
        // The object goes off while its own routine is running. The routine gets as far as the
        // wait and is not resumed after it.
        gameObject().setActive(false);
        co_await rd::nextFrame();
        steps.push_back("never");
    }
    void Ping() { ++pings; }
};

} // namespace

RD_COMPONENT(Stepper) {
    // Registered by name because invoke() and invokeRepeating() are given the text "Ping".
    type.operation("Ping", &Stepper::Ping);
}

class RoutineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        load("Empty");
        stepper = rd::GameObject::create("S").addComponent<Stepper>();
    }
    Stepper* stepper = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndWaitsCountTheirOwnClock) {
    struct Case {
        float timeScale;
        bool real;
        int framesUntilDone; // at 1/60 s a frame, waiting 0.5 s
    };
    // Waiting 0.5 s takes 30 frames at 1/60 s. At scale 0.5 a frame brings only 1/120 s of game
    // time, hence 60 frames; a real-time wait still takes 30 at scale 0.
    for (const Case c : {Case{1, false, 30}, Case{1, true, 30}, Case{0.5f, false, 60}, Case{0, true, 30}}) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.timeScale << (c.real ? " real" : " game"));
        stepper->steps.clear();
        rd::Time::setTimeScale(c.timeScale);
        stepper->startRoutine(c.real ? stepper->waitReal(0.5) : stepper->waitGame(0.5));
        EXPECT_EQ(stepper->steps, std::vector<std::string>{"begin"});
        // Stops one frame short, so a wait that ends too early fails as surely as one that ends
        // late.
        frames(c.framesUntilDone - 1);
        EXPECT_EQ(stepper->steps.size(), 1u);
        frames(1);
        EXPECT_EQ(stepper->steps.size(), 2u);
    }
}

TEST_F(RoutineTest, GameTimeWaitsStandStillWhileTheScaleIsZero) {
    rd::Time::setTimeScale(0);
    stepper->startRoutine(stepper->waitGame(0.1));
    frames(600);
    EXPECT_EQ(stepper->steps.size(), 1u);
    rd::Time::setTimeScale(1);
    // 0.1 s is six frames; the seventh leaves room for rounding in the summed time.
    frames(7);
    EXPECT_EQ(stepper->steps.back(), "game");
}

TEST_F(RoutineTest, SeveralRunSideBySideAndEndWhenTheObjectIsSwitchedOff) {
    stepper->startRoutine(stepper->everyFrame(100));
    stepper->startRoutine(stepper->waitGame(10));
    EXPECT_EQ(stepper->runningRoutineCount(), 2u);
    frames(3);
    // f0 and begin are noted by the two startRoutine calls, in that order, and the three frames
    // add f1 to f3.
    EXPECT_EQ(stepper->steps, (std::vector<std::string>{"f0", "begin", "f1", "f2", "f3"}));
    stepper->gameObject().setActive(false);
    EXPECT_EQ(stepper->runningRoutineCount(), 0u);
    // Switching on again shows that the routines were ended and not just paused: the five notes
    // stay five.
    stepper->gameObject().setActive(true);
    frames(3);
    EXPECT_EQ(stepper->steps.size(), 5u);
}

TEST_F(RoutineTest, ARoutineThatSwitchesItsOwnObjectOffEndsThere) {
    stepper->startRoutine(stepper->switchesItselfOff());
    stepper->gameObject().setActive(true);
    frames(3);
    EXPECT_EQ(stepper->steps, std::vector<std::string>{"before"});
}

TEST_F(RoutineTest, DelayedAndRepeatedCallsCountGameTimeAndCanBeCancelled) {
    stepper->invoke("Ping", 0.5);
    // 29 frames are about 0.483 s, just short of the delay; the 30th reaches 0.5 s.
    frames(29);
    EXPECT_EQ(stepper->pings, 0);
    frames(1);
    EXPECT_EQ(stepper->pings, 1);

    stepper->invokeRepeating("Ping", 1.0, 1.0);
    rd::Time::setTimeScale(0);
    frames(300);
    EXPECT_EQ(stepper->pings, 1) << "frozen game time holds repeated calls";
    rd::Time::setTimeScale(1);
    // Three seconds bring calls after 1, 2 and 3 s, which takes pings from 1 to 4.
    frames(60 * 3);
    EXPECT_EQ(stepper->pings, 4);
    EXPECT_TRUE(stepper->isInvoking("Ping"));
    stepper->cancelInvoke("Ping");
    // Two more seconds would have brought two more calls had the cancel not worked.
    frames(120);
    EXPECT_EQ(stepper->pings, 4);
}

TEST_F(RoutineTest, RoutinesGoWithTheirComponent) {
    stepper->startRoutine(stepper->everyFrame(1000));
    stepper->invokeRepeating("Ping", 0, 0.1);
    rd::Ref<Stepper> ref(stepper);
    // Destroys the object while a routine and a repeating call are both outstanding. The frames
    // that follow go past its removal, so from then on only ref may be looked at, not stepper.
    rd::GameObject::destroy(&stepper->gameObject());
    frames(10);
    EXPECT_FALSE(ref);
}
