/*
 * Checks that keys and pad buttons work on-screen controls through a table of bindings. Each row
 * joins a key name to a control and an action: click it, hold it or step its slider. The tests
 * feed key states to the shared input, run frames so that the bindings act on them, and read the
 * counters that the button, the brake and the slider listeners keep.
 */
#include "platform/ui/KeyBindings.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

// A button that records its pointer handlers, as the brake does.
class HeldButton : public rd::Button {
public:
    // Counts presses and lifts apart, so a hold that is repeated or never released shows up as
    // unequal or wrong numbers.
    int downs = 0, ups = 0;
    void onPointerDown(const rd::PointerEvent& e) override {
        Button::onPointerDown(e);
        ++downs;
    }
    void onPointerUp(const rd::PointerEvent& e) override {
        Button::onPointerUp(e);
        ++ups;
    }
};

} // namespace

class KeyBindingsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        load("Empty");
        auto& controls = rd::GameObject::create("Controls");
        // Kept inactive while the controls and their table are put together, so the bindings
        // component first becomes active with its rows in place.
        controls.setActive(false);
        horn = rd::GameObject::create("Horn", &controls).addComponent<rd::Button>();
        horn->clicked.addListener([this] { ++honks; });
        brake = rd::GameObject::create("Brake", &controls).addComponent<HeldButton>();
        throttle = rd::GameObject::create("Throttle", &controls).addComponent<rd::Slider>();
        throttle->minValue = -1;
        throttle->maxValue = 1;
        throttle->valueChanged.addListener([this](float) { ++changes; });
        auto* keys = controls.addComponent<rd::KeyBindings>();
        // The last number is the slider step and stays 0 for the other actions. Two keys may hold
        // the same control, as Space and "pad a" do with the brake.
        keys->bindings = {{"H", &horn->gameObject(), rd::KeyAction::Click, 0},
                          {"Space", &brake->gameObject(), rd::KeyAction::Hold, 0},
                          {"pad a", &brake->gameObject(), rd::KeyAction::Hold, 0},
                          {"W", &throttle->gameObject(), rd::KeyAction::SliderStep, 0.25f},
                          {"S", &throttle->gameObject(), rd::KeyAction::SliderStep, -0.25f}};
        controls.setActive(true);
    }
    void TearDown() override {
        // Input state is static and outlives the scene, so a key still down, such as "pad a" in
        // the last test, would otherwise carry over into the next test.
        rd::Input::releaseAll();
        rd::Input::endFrame();
        EngineFixture::TearDown();
    }
    void tapKey(const char* key) {
        // Press and lift each get a frame of their own, so the bindings see the key go down and
        // then up.
        rd::Input::key(key, true);
        frames(1);
        rd::Input::key(key, false);
        frames(1);
    }
    rd::Button* horn = nullptr;
    HeldButton* brake = nullptr;
    rd::Slider* throttle = nullptr;
    int honks = 0, changes = 0;
};

TEST_F(KeyBindingsTest, KeysReachTheControlsThroughTheirOwnOperations) {
    tapKey("h");
    EXPECT_EQ(honks, 1) << "key names ignore case";
    tapKey("W");
    tapKey("W");
    EXPECT_FLOAT_EQ(throttle->value, 0.5f);
    EXPECT_EQ(changes, 2) << "a step tells the slider's listeners, as a drag does";
    rd::Input::key("Space", true);
    // Ten frames of holding must give one press and no lift; the lift comes only with the key.
    frames(10);
    EXPECT_EQ(brake->downs, 1);
    EXPECT_EQ(brake->ups, 0);
    rd::Input::key("Space", false);
    frames(1);
    EXPECT_EQ(brake->ups, 1);
}

TEST_F(KeyBindingsTest, HeldSliderKeysRepeatAndSwitchedOffControlsIgnoreKeys) {
    rd::Input::key("S", true);
    frames(31); // half a second: the press and two repeats
    rd::Input::key("S", false);
    frames(1);
    // Three steps of -0.25: one for the press and two for the repeats.
    EXPECT_FLOAT_EQ(throttle->value, -0.75f);
    horn->interactable = false;
    tapKey("H");
    EXPECT_EQ(honks, 0);
    rd::Input::key("pad a", true);
    frames(1);
    // No key is lifted here. The lift comes from switching off the parent, which carries both the
    // bindings and the brake, and no frame is run before the check.
    brake->gameObject().parent()->setActive(false); // leaving mid-hold still releases the button
    EXPECT_EQ(brake->ups, 1);
}
