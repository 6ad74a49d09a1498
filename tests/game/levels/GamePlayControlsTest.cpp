#include "game/run/GameManager.h"
#include "game/train/JunctionIndicator.h"
#include "game/ui/Timer.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Label.h"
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

} // namespace
