/*
 * Drives or places bodies into TrainCrash obstacles and TrainFall volumes and checks what follows:
 * explosion, sounds, tracks, physics and the panel that ends the run. The helpers put either one
 * across the player's track; some tests then move it aside so that only a chosen body meets it. A
 * crash ends the run after a delay that depends on the mode, while a fall only names its reason
 * and leaves the ending to something else, such as a LevelFail volume below.
 */
#include "TrackLevelFixture.h"
#include "game/run/GameManager.h"
#include "game/track/LevelFail.h"
#include "game/track/TrainCrash.h"
#include "game/track/TrainFall.h"
#include "game/ui/Timer.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

#include <functional>
#include <gtest/gtest.h>

// The accidents: running into an obstacle and falling off the end of the track.
namespace {

class CrashAndFallTest : public TrackLevelFixture {
protected:
    // A solid obstacle across the player's track, 40 units ahead of the train's front.
    TrainCrash& obstacle() { return volume<TrainCrash>("Untagged", {0, 0, 60}, {4, 6, 2}, false); }
    // A fall volume across the player's track, 40 units ahead of the train's front.
    TrainFall& drop() {
        auto& fall = volume<TrainFall>("Untagged", {0, 0, 60}, {4, 6, 2});
        // The fall plays the source on its own object, so without this there would be no sound for
        // the tests to check.
        fall.gameObject().addComponent<rd::AudioSource>()->clip = rd::Asset<rd::AudioClip>::load("fall");
        // Distinct values, so that finding this surface on the train's collider later shows that
        // the fall put it there.
        fall.mat = {0.1f, 0.5f};
        return fall;
    }
};

// One crash per mode: `delay` is the time in seconds from the explosion to the panel.
struct CrashCase {
    int mode;
    double delay;
    const char* panel;
};

TEST_F(CrashAndFallTest, ACrashBlowsUpAtOnceAndLosesAfterOneSecondInEndlessAndThreeOtherwise) {
    const CrashCase cases[] = {{kCareer, 3, "lose"}, {kRacing, 3, "lose"}, {kEndless, 1, "distance"}};
    for (const CrashCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        play(c.mode);
        obstacle();
        const std::string explosion = trainPath(c.mode) + "/Explosion";
        ASSERT_TRUE(runUntil([&] { return active(explosion); }));

        EXPECT_EQ(vibrations, 1) << "the phone shakes with the explosion";
        EXPECT_FALSE(active("/Line")) << "every track is switched off";
        EXPECT_FALSE(active("/Siding"));
        // Of the three modes only endless is numbered above 1, so the career and racing cases look
        // at the endless train here and the endless case looks at the career train.
        EXPECT_FALSE(object(trainPath(c.mode > 1 ? kCareer : kEndless) + "/Explosion").activeSelf())
            << "only the train in use blows up";
        // The two waits bracket the loss: with a delay of 3 there must be no panel at 2.94 seconds
        // and one at 3.04; in endless mode the bounds are 0.94 and 1.04.
        runFor(c.delay - 0.06);
        EXPECT_EQ(panelShown(), "") << "the loss is still to come";
        runFor(0.1);
        EXPECT_EQ(panelShown(), c.panel);
        EXPECT_EQ(vibrations, 1);
    }
}

TEST_F(CrashAndFallTest, ObstaclesAndFallsLetOtherBodiesThroughButFallsStillStopEveryTrack) {
    play(kCareer);
    // Moved off the tracks, so that the player's own train cannot run into it during the wait.
    obstacle().gameObject().transform().setPosition({-60, 0, 300});
    rd::GameObject& rival = strayBody("Train AI");
    runFor(0.5);
    rival.transform().setPosition({-60, 0, 300});
    // Longer than the 3 seconds that a career crash takes to show its loss, so a crash wrongly
    // begun by the rival would be seen.
    runFor(3.5);
    EXPECT_FALSE(active("/Trains/Train0/Explosion"));
    EXPECT_EQ(vibrations, 0);
    EXPECT_TRUE(active("/Line"));
    EXPECT_EQ(panelShown(), "");

    TrainFall& fall = drop();
    // 100 units away from the obstacle at 300, so what happens next comes from the fall alone.
    fall.gameObject().transform().setPosition({-60, 0, 200});
    rival.transform().setPosition({-60, 0, 200});
    runFor(0.1);
    // Switching off the tracks is the one effect that does not depend on who enters; the voice,
    // the train's sounds, the fall sound and gravity are kept for the player's train.
    EXPECT_FALSE(active("/Line")) << "the track goes off for everyone";
    EXPECT_TRUE(active("/Voice"));
    EXPECT_TRUE(active("/Trains/Train0/Sounds"));
    EXPECT_FALSE(fall.getComponent<rd::AudioSource>()->isPlaying());
    EXPECT_FALSE(rival.getComponent<rd::Rigidbody>()->useGravity) << "only the player's train falls";
}

TEST_F(CrashAndFallTest, TheExplosionOfAStoredTrainBeyondTheListIsThatOfTheFirstTrain) {
    QuietLog quiet;
    storeMode(kCareer);
    rd::PreferenceStore::current().setInt("currentPlayer", 5);
    // Emptied before the load, so the count below covers only messages from this start of the
    // level.
    rd::Log::clearHistory();
    load("TrackLevel");
    auto& crash = obstacle();
    // No collision is needed: the obstacle has picked its explosion by the end of its first frame.
    frames(1, kStep);
    EXPECT_EQ(crash.Explosion.get(), &object("/Trains/Train0/Explosion"));
    EXPECT_EQ(rd::Log::countContaining(crash.describe() + ": \"currentPlayer\" holds 5"), 1u);
}

TEST_F(CrashAndFallTest, ThePlayersTrainFallsFromTheTrackWithItsSoundsOffAndNoOutcome) {
    play(kCareer);
    TrainFall& fall = drop();
    rd::GameObject& body = trainBody(kCareer);
    ASSERT_TRUE(runUntil([&] { return !active("/Line"); }));

    EXPECT_FALSE(active("/Voice")) << "the voice-overs go quiet";
    EXPECT_FALSE(active("/Trains/Train0/Sounds"));
    EXPECT_TRUE(fall.getComponent<rd::AudioSource>()->isPlaying());
    EXPECT_EQ(body.getComponent<rd::BoxCollider>()->material, fall.mat);
    EXPECT_TRUE(body.getComponent<rd::Rigidbody>()->useGravity);

    // Taken once the fall has begun, since the drop is measured against it. Free fall from rest at
    // earth gravity covers about 4.9 units in a second, so asking for 3 leaves a margin.
    const float heightBefore = body.transform().position().y;
    runFor(1);
    EXPECT_GT(body.getComponent<rd::Rigidbody>()->velocity.z, 35) << "thrown forward";
    EXPECT_LT(body.transform().position().y, heightBefore - 3) << "and dropping";
    // With the second before it this makes 4 seconds, past the 3 that a career crash would need to
    // show a loss.
    runFor(3);
    EXPECT_EQ(panelShown(), "") << "the fall itself ends nothing";
}

// The component that ends a run names why; the first reason named stands, so a fall that ends in
// the fail volume below it is lost as a fall, and a run that runs out of time says so.
TEST_F(CrashAndFallTest, TheComponentThatEndsTheRunNamesWhyItWasLost) {
    // `arrange` runs only after `play` has set up the level, so the obstacles land in the current
    // scene and the clock case finds the current GameManager.
    struct ReasonCase {
        const char* what;
        std::function<void()> arrange;
        LoseReason expected;
    };
    const ReasonCase cases[] = {
        {"a block on the line", [this] { obstacle(); }, LoseReason::Crashed},
        {"the load on the line", [this] { obstacle().reason = LoseReason::HitLoad; }, LoseReason::HitLoad},
        {"the buffers", [this] { obstacle().reason = LoseReason::Buffers; }, LoseReason::Buffers},
        {"a crossing train", [this] { obstacle().reason = LoseReason::CrossingTrain; },
         LoseReason::CrossingTrain},
        {"a fail volume",
         [this] {
             volume<LevelFail>("Untagged", {0, 0, 60});
         },
         LoseReason::Derailed},
        {"a fall, then the ground below",
         [this] {
             drop();
             // The volume spans 55 to 95 along the track and -11 to -5 in height, wide enough to
             // catch the train wherever the throw carries it. Alone it would give Derailed, but
             // the fall has already named Fell.
             volume<LevelFail>("Untagged", {0, -8, 75}, {40, 6, 40});
         },
         LoseReason::Fell},
        {"the clock", [] { GameManager::instance->timerRef->StartTimer(1); }, LoseReason::OutOfTime},
    };
    for (const ReasonCase& c : cases) {
        SCOPED_TRACE(c.what);
        play(kCareer);
        c.arrange();
        ASSERT_TRUE(runUntil([] { return panelShown() == "lose"; }));
        EXPECT_EQ(GameManager::instance->loseReason, c.expected);
    }
}

} // namespace
