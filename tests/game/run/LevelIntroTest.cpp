/*
 * Plays a level, moves time forward with runUntil and samples the scene around each expected
 * change. Times count from the start of the scene, so they have to rise within one play. The steps
 * form a chain: cut-scene from 0.5 to 2.5 s, main camera at 3.5 s, start sign from 4.5 to 7.5 s,
 * and on a first play tutorials from 7.6 to 13.6 s. Some waits count real time and others game
 * time, which shows once the time scale is 0.
 */
#include "LevelRunFixture.h"
#include "game/train/TrainManager.h"
#include "game/ui/my_fade_manger.h"
#include "platform/render/CameraComponent.h"
#include "platform/ui/Canvas.h"

#include <functional>
#include <gtest/gtest.h>

// The level's opening: fades, the cut-scene object, the main camera, the start sign and the
// controls, the paused rival train, and on the very first play the two frozen tutorials.
namespace {

class LevelIntroTest : public LevelRunFixture {
protected:
    // Reads the camera component's own switch, because the /MainCam object is already active at
    // the start while its camera is still off.
    static bool mainCameraOn() { return object("/MainCam").getComponent<rd::CameraComponent>()->enabled(); }
    // Fixed to racing level 1, so it only tells something after play with mode 1 and level 1.
    static bool cutsceneOn() { return active("/Levels/Racing/Level1/Cutscene"); }
    static my_fade_manger& fader() { return *my_fade_manger::instance; }
    static TrainManager& rival() { return *object("/Rival").getComponent<TrainManager>(); }
    // True only while both the spline and the train sound are disabled; enabling either one ends
    // the pause for this check.
    static bool rivalPaused() { return !rival().Spline->enabled() && !rival().TrainSound->enabled(); }
    // The canvas is expected in this mode while the tutorials hold the game, including the gap
    // between the two panels, and out of it once the game runs again.
    static bool canvasInCameraMode() {
        return object("/Canvas").getComponent<rd::Canvas>()->renderMode ==
               rd::CanvasRenderMode::ScreenSpaceCamera;
    }
};

// Entries are listed by rising time and may share one, as the four at 0 do. holds is called only
// after runUntil has reached that time, so it reads the scene as it is then.
struct Moment {
    double at; // real seconds after the scene started
    const char* what;
    std::function<bool()> holds;
};

// The changes at 0.5, 2.5, 3.5, 4.5 and 7.5 s are sampled 0.01 s before and after, so a step that
// drifts further than that fails. The mission box is not closed here, which is why the rival still
// waits at 7.51 s.
TEST_F(LevelIntroTest, StepsComeAtTheirTimesFromFadeInToTheStartSign) {
    play({.mode = 1, .level = 1});
    const Moment moments[] = {
        {0, "the fader uncovers at rate 0.5",
         [] { return fader().targetAlpha == 0 && fader().FadeRate == 0.5f; }},
        {0, "nothing is filmed through the main camera",
         [] { return active("/MainCam") && !mainCameraOn(); }},
        {0, "the controls are hidden", [] { return !active("/Canvas/Controls"); }},
        {0, "the rival waits", [] { return rivalPaused(); }},
        {0.49, "the cut-scene object waits", [] { return !cutsceneOn(); }},
        {0.51, "the cut-scene object shows", [] { return cutsceneOn(); }},
        {2.49, "the cut-scene object stays 2 s", [] { return cutsceneOn() && fader().targetAlpha == 0; }},
        {2.51, "the fader covers at rate 2",
         [] { return !cutsceneOn() && fader().targetAlpha == 1 && fader().FadeRate == 2; }},
        {3.49, "the main camera is still off", [] { return !mainCameraOn(); }},
        {3.51, "the main camera films and the fader uncovers at rate 1",
         [] { return mainCameraOn() && fader().targetAlpha == 0 && fader().FadeRate == 1; }},
        {4.49, "the controls are still hidden",
         [] { return !active("/Canvas/Controls") && !active("/Canvas/GoText"); }},
        {4.51, "the start sign and the controls show",
         [] { return active("/Canvas/Controls") && active("/Canvas/GoText"); }},
        {7.49, "the start sign stays 3 s", [] { return active("/Canvas/GoText") && rivalPaused(); }},
        {7.51, "the start sign goes; the rival waits for the mission box",
         [] { return !active("/Canvas/GoText") && rivalPaused(); }},
        {9, "the controls stay", [] { return active("/Canvas/Controls"); }},
    };
    for (const Moment& m : moments) {
        runUntil(m.at);
        EXPECT_TRUE(m.holds()) << m.what << " at " << m.at << " s";
    }
}

// A fair race: the rival leaves at the start sign or when the player closes the mission box,
// whichever comes later, with its running sound.
TEST_F(LevelIntroTest, TheRivalLeavesAtTheStartSignOrWhenTheMissionBoxClosesWhicheverIsLater) {
    // 2.0 falls in the cut-scene and 7.2 under the start sign, so there the sign decides. At 12
    // and 30 the sign is long gone and the box decides.
    for (const double closedAt : {2.0, 7.2, 12.0, 30.0}) {
        play({.mode = 1, .level = 1});
        runUntil(closedAt);
        EXPECT_TRUE(rivalPaused()) << "the mission box is still open at " << closedAt << " s";
        run().DeactiveMissionDialog();
        // For the late closings no time is run before the last check, so DeactiveMissionDialog
        // itself has to release the rival.
        if (closedAt < 7.5) {
            runUntil(7.49);
            EXPECT_TRUE(rivalPaused()) << "closed at " << closedAt << " s: the start sign is still up";
            runUntil(7.51);
        }
        EXPECT_FALSE(rivalPaused()) << "closed at " << closedAt << " s";
    }
}

// The game is frozen from 1 s to 4 s. The cut-scene, up since 0.5 s, still ends at 2.5 s. The 1 s
// wait after it begins while game time stands still, so all of it remains at 4 s and the camera
// comes on at 5 s instead of 3.5 s.
TEST_F(LevelIntroTest, TheCutSceneCountsRealTimeAndTheRestGameTime) {
    play({});
    runUntil(1);
    rd::Time::setTimeScale(0);
    runUntil(2.51);
    EXPECT_FALSE(active("/Levels/Career/Level0/Cutscene")) << "2 s of real time end the cut-scene";
    runUntil(4);
    EXPECT_FALSE(mainCameraOn()) << "the 1 s wait after it stands still while the game is frozen";
    rd::Time::setTimeScale(1);
    runUntil(4.99);
    EXPECT_FALSE(mainCameraOn());
    runUntil(5.01);
    EXPECT_TRUE(mainCameraOn());
}

// Everything is checked straight after play with no time run, so the pose and the bridge have to
// be set by the start itself and not when the camera begins to film.
TEST_F(LevelIntroTest, TheLevelPoseAndConnectionsOfALevelAreTakenAtTheStart) {
    play({.mode = 0, .level = 3});
    const rd::Transform& camera = object("/MainCam").transform();
    EXPECT_NEAR(camera.position().x, 5, 1e-4);
    EXPECT_NEAR(camera.position().y, 12, 1e-4);
    EXPECT_NEAR(camera.position().z, -30, 1e-4);
    const rd::Vec3 angles = camera.eulerAngles();
    EXPECT_NEAR(angles.x, 20, 1e-3);
    EXPECT_NEAR(angles.y, 90, 1e-3);
    EXPECT_TRUE(active("/Connections/Bridge"));
}

// The steps follow at 7.6, 10.1, 11.1 and 13.6 s, which is 2.5 + 1 + 2.5 = 6 s. These waits have
// to count real time: at time scale 0 a wait in game time would not end.
TEST_F(LevelIntroTest, TheFirstPlayFreezesTheGameForSixSecondsOfTutorials) {
    play({.playedBefore = false});
    auto& prefs = rd::PreferenceStore::current();
    const Moment moments[] = {
        {7.59, "the game runs on after the start sign",
         [] { return rd::Time::timeScale() == 1 && !active("/Canvas/ThrottleTut"); }},
        {7.61, "the throttle panel freezes the game",
         [] { return active("/Canvas/ThrottleTut") && rd::Time::timeScale() == 0 && canvasInCameraMode(); }},
        {10.09, "the throttle panel stays 2.5 s and nothing is stored yet",
         [&] { return active("/Canvas/ThrottleTut") && prefs.getInt("PlayedFirstTime") == 0; }},
        {10.11, "the throttle panel goes and the first play is stored",
         [&] {
             // The first play is stored when the first panel goes, before the lever panel has been
             // seen. The game stays frozen through the gap although no panel is up.
             return !active("/Canvas/ThrottleTut") && prefs.getInt("PlayedFirstTime") == 1 &&
                    !active("/Canvas/LeverTut") && rd::Time::timeScale() == 0 && canvasInCameraMode();
         }},
        {11.09, "a second of nothing", [] { return !active("/Canvas/LeverTut"); }},
        {11.11, "the lever panel", [] { return active("/Canvas/LeverTut") && rd::Time::timeScale() == 0; }},
        {13.59, "the lever panel stays 2.5 s", [] { return active("/Canvas/LeverTut"); }},
        {13.61, "the game runs again",
         [] { return !active("/Canvas/LeverTut") && rd::Time::timeScale() == 1 && !canvasInCameraMode(); }},
    };
    for (const Moment& m : moments) {
        runUntil(m.at);
        EXPECT_TRUE(m.holds()) << m.what << " at " << m.at << " s";
    }
    EXPECT_NEAR(rd::Time::time() - gameStartedAt, 13.61 - 6, 0.015) << "6 s of game time stood still";
}

// The sampled times are those at which a first play shows the throttle panel, the gap and the
// lever panel.
TEST_F(LevelIntroTest, ALaterPlayShowsNoTutorial) {
    play({.playedBefore = true});
    for (const double at : {7.61, 10.11, 11.11}) {
        runUntil(at);
        EXPECT_FALSE(active("/Canvas/ThrottleTut")) << at << " s";
        EXPECT_FALSE(active("/Canvas/LeverTut")) << at << " s";
        EXPECT_EQ(rd::Time::timeScale(), 1) << at << " s";
    }
    // Game time equals real time here, so even a short freeze between the samples would show as a
    // shortfall.
    EXPECT_NEAR(rd::Time::time() - gameStartedAt, 11.11, 0.015);
}

// 9 s lies inside the throttle panel's span of 7.6 to 10.1 s, before the first play is stored.
// Loading another scene at that point must leave the stored value at 0.
TEST_F(LevelIntroTest, LeavingDuringTheThrottlePanelShowsTheTutorialsAgainNextTime) {
    play({.playedBefore = false});
    runUntil(9);
    // Ends the test if the panel is not up, since the 0 read below would then prove nothing about
    // leaving during it.
    ASSERT_TRUE(active("/Canvas/ThrottleTut"));
    load("Empty");
    EXPECT_EQ(rd::PreferenceStore::current().getInt("PlayedFirstTime"), 0);
}

} // namespace
