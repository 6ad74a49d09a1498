#include "game/run/GameManager.h"
#include "game/run/LevelStats.h"
#include "game/track/TrackEvents.h"
#include "game/train/JunctionIndicator.h"
#include "game/train/SmoothFollow.h"
#include "game/train/SplineControllerInputRail.h"
#include "game/train/TrainManager.h"
#include "game/ui/RaceGap.h"
#include "game/ui/Timer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/TrackRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/Minimap.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

// The shipped level scene driven as a player drives it, with the keyboard and the mouse: keys
// reach a control only where a tap on it would land, Escape opens and closes the pause panel,
// the junction lever ends exactly at -1 and 1, and its panel shows how the next junction is set.

namespace {

class GamePlayControls : public ::testing::Test {
protected:
    void SetUp() override {
        rd::EngineOptions options;
        options.assetsDir = RAILDRIVE_ASSETS_DIR;
        options.useDataDir = false;
        engine = std::make_unique<rd::Engine>(options);
        std::string error;
        ASSERT_TRUE(engine->scenes().readBuildList(error)) << error;
    }
    void TearDown() override {
        rd::Input::releaseAll();
        rd::Input::endFrame();
    }

    void play(int mode, int level) {
        auto& prefs = rd::PreferenceStore::current();
        prefs.setInt("PlayedFirstTime", 1);
        prefs.setInt("CurrentMode", mode);
        prefs.setInt("CurrentLevel", level);
        prefs.setInt("currentPlayer", 0);
        std::string error;
        ASSERT_TRUE(engine->scenes().switchNow("GamePlay", error)) << error;
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->frame(1.0 / 60.0);
    }
    void runFor(double seconds) { frames(static_cast<int>(seconds * 60)); }
    void holdKey(const char* key, double seconds) {
        rd::Input::key(key, true);
        runFor(seconds);
        rd::Input::key(key, false);
        frames(1);
    }
    void tapKey(const char* key) { holdKey(key, 1.0 / 60.0); }
    // A press at one point of the screen, a drag to another and a release there.
    void drag(rd::Vec2 from, rd::Vec2 to) {
        rd::Input::pointerButton(0, true, from);
        frames(1);
        rd::Input::pointerMoved(to);
        frames(1);
        rd::Input::pointerButton(0, false, to);
        frames(1);
    }

    static rd::GameObject& object(const std::string& path) {
        rd::GameObject* found = rd::Scene::active()->find(path);
        if (!found) throw std::runtime_error("no object at " + path);
        return *found;
    }
    static bool active(const std::string& path) { return object(path).activeInHierarchy(); }
    static rd::Slider& slider(const std::string& path) { return *object(path).getComponent<rd::Slider>(); }
    static rd::Rect placeOf(const std::string& path) {
        return rd::CanvasLayout::locate(object(path), rd::Screen::width(), rd::Screen::height())->pixels;
    }
    static int speedShown() { return std::stoi(object("/Canvas/Hud/Speed").getComponent<rd::Label>()->text); }
    static std::string junctionShown() {
        return object("/Canvas/Controls/Lever/Title").getComponent<rd::Label>()->text;
    }

    std::unique_ptr<rd::Engine> engine;
};

constexpr const char* kThrottle = "/Canvas/Controls/Throttle";

TEST_F(GamePlayControls, KeysDriveOnlyWhereATapWouldLandAndEscapeOpensAndClosesThePause) {
    play(0, 2);
    runFor(6);
    ASSERT_TRUE(active(kThrottle)) << "the controls show under the open mission box";
    ASSERT_TRUE(active("/Canvas/MissionBox"));
    const float before = slider(kThrottle).value;
    holdKey("W", 1);
    EXPECT_EQ(slider(kThrottle).value, before) << "W does not drive behind the mission box";
    tapKey("Escape");
    EXPECT_FALSE(active("/Canvas/PausePanel")) << "nor does the pause button lie within reach yet";

    tapKey("Return");
    EXPECT_FALSE(active("/Canvas/MissionBox")) << "Return taps the box's start button";
    EXPECT_FALSE(GameManager::instance->timerRef->stop) << "and the mission starts";
    tapKey("W");
    EXPECT_FLOAT_EQ(slider(kThrottle).value, before + 0.25f);

    runFor(1);
    tapKey("Escape");
    ASSERT_TRUE(active("/Canvas/PausePanel")) << "Escape pauses while driving";
    EXPECT_EQ(rd::Time::timeScale(), 0);
    holdKey("S", 0.5);
    EXPECT_FLOAT_EQ(slider(kThrottle).value, before + 0.25f) << "S does not move the throttle while paused";
    tapKey("Escape");
    EXPECT_FALSE(active("/Canvas/PausePanel")) << "Escape closes the panel as resume does";
    EXPECT_EQ(rd::Time::timeScale(), 1);
    EXPECT_FALSE(GameManager::instance->timerRef->stop);
    tapKey("Escape");
    EXPECT_TRUE(active("/Canvas/PausePanel")) << "and opens it again";
}

// On a touch screen one finger holds the throttle while another holds the brake: the brake
// stands the throttle at the brake while it is held, the throttle's finger stays where it was,
// and the throttle comes back to that finger's place when the brake lifts.
TEST_F(GamePlayControls, OneFingerHoldsTheThrottleWhileAnotherHoldsTheBrake) {
    play(0, 0);
    runFor(8);
    tapKey("Return");
    ASSERT_FALSE(active("/Canvas/MissionBox"));
    const rd::Rect travel = placeOf("/Canvas/Controls/Throttle/Handle Area");
    const rd::Vec2 handle = placeOf("/Canvas/Controls/Throttle/Handle Area/Handle").center();
    const rd::Vec2 half{handle.x, travel.y + travel.height * 0.25f}; // three quarters of the travel
    rd::Input::touch(1, true, handle);
    frames(1);
    rd::Input::touchMoved(1, half);
    runFor(3);
    const float driving = slider(kThrottle).value;
    EXPECT_NEAR(driving, 0.5f, 0.05f);

    rd::Input::touch(2, true, placeOf("/Canvas/Controls/Brake").center());
    frames(1);
    EXPECT_EQ(slider(kThrottle).value, -1) << "the second finger brakes; it does not drag the throttle";
    const int speed = speedShown();
    EXPECT_GT(speed, 20);
    runFor(1);
    EXPECT_LT(speedShown(), speed) << "the train slows";
    rd::Input::touch(2, false, placeOf("/Canvas/Controls/Brake").center());
    frames(1);
    EXPECT_EQ(slider(kThrottle).value, driving) << "the throttle is back under the first finger";

    rd::Input::touchMoved(1, {half.x, travel.y + travel.height * 0.5f});
    frames(1);
    EXPECT_NEAR(slider(kThrottle).value, 0, 0.05f) << "and the first finger still drags it";
    rd::Input::touch(1, false, {half.x, travel.y + travel.height * 0.5f});
    frames(1);
}

// Career level 6 leaves the main line for a loop line on the left at 430 m.
TEST_F(GamePlayControls, TheLeverEndsAtMinusOneAndOneAndItsPanelShowsTheNextJunction) {
    play(0, 5);
    runFor(6);
    tapKey("Return");
    rd::Slider& lever = slider("/Canvas/Controls/Lever");
    EXPECT_EQ(junctionShown(), "NEXT JUNCTION: STRAIGHT");

    tapKey("A");
    EXPECT_EQ(lever.value, -1) << "a tap of A is a push to the end";
    EXPECT_EQ(junctionShown(), "NEXT JUNCTION: LEFT");
    runFor(1.2);
    EXPECT_EQ(lever.value, 0) << "the lever springs back to the middle";
    EXPECT_EQ(junctionShown(), "NEXT JUNCTION: LEFT") << "the points stay where they were thrown";
    tapKey("D");
    EXPECT_EQ(junctionShown(), "NEXT JUNCTION: LEFT") << "pushing right leaves a left junction alone";
    runFor(1.2);
    tapKey("A");
    EXPECT_EQ(junctionShown(), "NEXT JUNCTION: STRAIGHT") << "a second push left is back to straight";
    runFor(1.2);

    // The knob drawn at an end is the end: a drag that ends within the last tenth of the travel
    // lets go exactly at -1 (or 1), which is what the junction answers to.
    const rd::Rect knob = placeOf("/Canvas/Controls/Lever/Handle Area/Handle");
    const rd::Rect travel = placeOf("/Canvas/Controls/Lever/Handle Area");
    const rd::Rect panel = placeOf("/Canvas/Controls/Lever");
    EXPECT_GE(travel.x - knob.width / 2, panel.x - 0.5f) << "the knob at -1 stays inside the panel";
    drag(knob.center(), {travel.x + travel.width * 0.06f, knob.center().y});
    EXPECT_EQ(lever.value, -1);
    EXPECT_EQ(junctionShown(), "NEXT JUNCTION: LEFT");
    runFor(1.2);
    drag(placeOf("/Canvas/Controls/Lever/Handle Area/Handle").center(),
         {travel.x + travel.width * 0.7f, knob.center().y});
    EXPECT_NEAR(lever.value, 0.4f, 1e-3) << "a release away from the ends stays where it is";
}

TEST_F(GamePlayControls, TheLosePanelSaysWhyTheRunWasLost) {
    play(1, 0);
    runFor(8);
    GameManager::instance->MissionFailedBecause(LoseReason::RivalFirst);
    frames(60);
    ASSERT_TRUE(active("/Canvas/LosePanel"));
    EXPECT_EQ(object("/Canvas/LosePanel/Reason").getComponent<rd::Label>()->text,
              "The rival was first at the finish.");
}

// A crash switches the tracks off, and only the tracks: the rails and sleepers and the minimap's
// line stay, and the explosion plays with its smoke, its debris, its sound and a shaking camera.
TEST_F(GamePlayControls, ACrashLeavesTheWorldWholeAndBlowsUpWithSmokeDebrisSoundAndShake) {
    play(0, 5);
    runFor(8);
    const std::size_t drawn = rd::TrackRenderer::enabledTracks().size();
    ASSERT_GE(drawn, 2u) << "the main line and the loop line are drawn";
    TrackEvents::switchOffTracks();
    for (const auto& line : GameManager::instance->levelStats->splines)
        EXPECT_FALSE(line->gameObject().activeInHierarchy()) << "the tracks themselves go off";
    frames(1);
    EXPECT_EQ(rd::TrackRenderer::enabledTracks().size(), drawn) << "the rails stay";
    for (const auto& drawing : rd::TrackRenderer::enabledTracks())
        EXPECT_NE(drawing->track(), nullptr);
    EXPECT_EQ(object("/Canvas/Minimap").getComponent<rd::Minimap>()->shownTracks().size(), drawn)
        << "and so does the minimap's line";

    rd::GameObject& explosion =
        *GameManager::instance->activePlayer->getComponent<TrainManager>()->ExplosionParticle;
    const rd::Vec3 debrisAt = object(explosion.path() + "/Debris0").transform().localPosition();
    explosion.setActive(true);
    EXPECT_TRUE(explosion.getComponent<rd::AudioSource>()->isPlaying()) << "the crash sound";
    EXPECT_TRUE(object("/MainCam").getComponent<SmoothFollow>()->shaking()) << "the camera shakes";
    runFor(0.3);
    EXPECT_GT(object(explosion.path() + "/Debris0").transform().localPosition().y, debrisAt.y)
        << "debris flies";
    EXPECT_GT(object(explosion.path() + "/Soot").transform().localPosition().y, 4.2f) << "smoke climbs";
    runFor(1);
    EXPECT_FALSE(object("/MainCam").getComponent<SmoothFollow>()->shaking()) << "and settles";
}

// Racing level 1: the rival waits on its own line for the mission to start; the gap reads off the
// two trains' places along the main line.
TEST_F(GamePlayControls, TheRacingDisplayShowsTheGapToTheRival) {
    play(1, 0);
    runFor(8);
    ASSERT_TRUE(active("/Canvas/Hud/RacePanel"));
    const RaceGap& race = *object("/Canvas/Hud").getComponent<RaceGap>();
    const float atStart = *race.gap();
    EXPECT_EQ(object("/Canvas/Hud/RacePanel/Gap").getComponent<rd::Label>()->text,
              RaceGap::describe(atStart));
    SplineControllerInputRail::instance->Break();
    tapKey("Return");
    runFor(3);
    EXPECT_LT(*race.gap(), atStart - 40) << "the rival gains on a braking player once it is let go";
    EXPECT_EQ(RaceGap::describe(12.4f), "YOU LEAD BY 12 m");
    EXPECT_EQ(RaceGap::describe(-30), "RIVAL 30 m AHEAD");

    play(0, 0);
    runFor(2);
    EXPECT_FALSE(active("/Canvas/Hud/RacePanel")) << "no race, no gap";
}

} // namespace
