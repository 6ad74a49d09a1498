/*
 * Presses and releases an on-screen brake button and checks what that does to the throttle, the
 * second slider, the handle, the brake sound and the train's speed. A press keeps the throttle's
 * value in `temp` and drives the throttle to -1; the release writes `temp` back. SetUp only builds
 * the objects, so a test has to call startWith, which stores the choice and runs the starting
 * frame, before it presses. Changes meant to be seen at the start, such as removing a sound or the
 * controller, go before that call.
 */
#include "game/train/ButtonBreak.h"

#include "game/train/SplineControllerInputRail.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiFixture.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// How many lines of the log read exactly `text`.
std::size_t linesReading(const std::string& text) {
    // Kept in a local so that begin and end belong to the same list.
    const auto lines = rd::Log::lines();
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), text));
}

constexpr int kTrains = 9; // the selectable trains 0 to 7 and the endless train 8
const rd::Vec2 kBrakeAt{300, -200};

// A throttle controller with nine trains, each with a brake sound and one follower, the
// throttle with its handle, the second slider (switched off, as the scene starts it), and the
// brake button. The store is set before the first frame, when they start.
class ButtonBreakTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        rd::GameObject& lever = element("Throttle", {-400, 0}, {60, 300});
        throttle = lever.addComponent<rd::Slider>();
        throttle->direction = rd::SliderDirection::BottomToTop;
        handle = &rd::GameObject::create("Handle", &lever);
        rd::GameObject& shown = element("Saved throttle", {-300, 0}, {60, 300});
        saved = shown.addComponent<rd::Slider>();
        // The tests brake from throttle values between -1 and 1, and this slider has to show each
        // of them unclamped.
        saved->minValue = -1;
        saved->maxValue = 1;
        shown.setActive(false);

        controller = rd::GameObject::create("Driving").addComponent<SplineControllerInputRail>();
        controller->speedSlider = throttle;
        controller->slider2 = saved;
        controller->handle = handle;
        // The position in `playerTrain` is the train's number, the same one that "currentPlayer"
        // stores and `brake->player` reports, so the order of this loop matters.
        for (int i = 0; i < kTrains; ++i) {
            Train train;
            auto* brakes =
                rd::GameObject::create("Brakes " + std::to_string(i)).addComponent<rd::AudioSource>();
            brakes->clip = rd::Asset<rd::AudioClip>::load("brake");
            train.Brakes = brakes;
            train.splineController.push_back(
                rd::GameObject::create("Wheels " + std::to_string(i)).addComponent<rd::SplineFollower>());
            controller->playerTrain.push_back(train);
        }
        // The log checks below look for the path "/Canvas/Brake", so renaming this element breaks
        // them.
        brake = element("Brake", kBrakeAt, {200, 200}).addComponent<ButtonBreak>();
    }
    // The preferences are written before the frame because the components read them as they start.
    // The throttle is set after it, so the value under test does not depend on what the start does
    // to the slider.
    void startWith(int mode, int currentPlayer, float throttleAt) {
        engine->prefs().setInt("CurrentMode", mode);
        engine->prefs().setInt("currentPlayer", currentPlayer);
        frames(1);
        throttle->setValue(throttleAt);
    }
    // Dereferences `Brakes`, so it must not be called for a train whose sound was set to null; a
    // number outside the list makes at() throw.
    rd::AudioSource& brakesOf(int train) { return *controller->playerTrain.at(train).Brakes; }
    rd::SplineFollower& wheelsOf(int train) {
        return *controller->playerTrain.at(train).splineController.at(0);
    }

    rd::Slider* throttle = nullptr;
    rd::GameObject* handle = nullptr;
    rd::Slider* saved = nullptr;
    SplineControllerInputRail* controller = nullptr;
    ButtonBreak* brake = nullptr;
};

struct ThrottleCase {
    const char* name;
    float before;
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes; it
// has to stay in the same namespace as the struct.
void PrintTo(const ThrottleCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonBreakHold : public ButtonBreakTest, public ::testing::WithParamInterface<ThrottleCase> {};

TEST_P(ButtonBreakHold, HoldingBrakesAndLettingGoGivesTheThrottleBack) {
    const float before = GetParam().before;
    startWith(0, 2, before);
    press(kBrakeAt);
    EXPECT_FLOAT_EQ(throttle->value, -1);
    EXPECT_FLOAT_EQ(brake->temp, before);
    EXPECT_TRUE(brake->isPressed()) << "the button keeps its pressed look";
    EXPECT_TRUE(brakesOf(2).isPlaying());
    EXPECT_TRUE(saved->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(saved->value, before);
    EXPECT_FALSE(handle->activeSelf());
    EXPECT_EQ(linesReading("Down"), 0u) << "a press writes nothing";

    // Half a second of holding shows that `temp` is not overwritten by the braking throttle while
    // the button stays down.
    frames(30);
    release(kBrakeAt);
    EXPECT_FLOAT_EQ(throttle->value, before);
    EXPECT_FALSE(brake->isPressed());
    EXPECT_FALSE(brakesOf(2).isPlaying());
    EXPECT_FALSE(saved->gameObject().activeSelf());
    EXPECT_TRUE(handle->activeSelf());
    EXPECT_EQ(linesReading("Up"), 0u);
}

// With AlreadyBraking the press leaves the throttle where it was, yet sound, slider and handle
// must still switch. The last argument names the tests, and GoogleTest accepts only unique names
// of letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(ButtonBreak, ButtonBreakHold,
                         ::testing::Values(ThrottleCase{"FullAhead", 1}, ThrottleCase{"UpperHalf", 0.7f},
                                           ThrottleCase{"LowerHalf", -0.3f},
                                           ThrottleCase{"AlreadyBraking", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The speed goes from 30 to 12.5 on the press, then loses 10 over 60 frames, which leaves about
// 2.5. The release gives 0.7 back to the throttle, and its one frame adds 3.4 / 60, about 0.057.
TEST_F(ButtonBreakTest, AfterLettingGoTheTrainPullsAwayFromTheSpeedThatBrakingLeft) {
    startWith(0, 1, 0.7f);
    wheelsOf(1).speed = 30;
    press(kBrakeAt);
    EXPECT_FLOAT_EQ(wheelsOf(1).speed, 12.5f) << "the brake's cap cuts the speed at once";
    frames(60);
    // Measured rather than taken as 2.5, so the rounding of 60 steps stays out of the much tighter
    // check after the release.
    const float left = wheelsOf(1).speed;
    EXPECT_NEAR(left, 12.5f - 10, 0.01f);
    release(kBrakeAt);
    EXPECT_FLOAT_EQ(throttle->value, 0.7f);
    // One frame of the upper half: 2 x (0.7 + 1) per second.
    EXPECT_NEAR(wheelsOf(1).speed, left + 3.4f / 60, 1e-4);
}

// The first press saves 0.7 and sets the throttle to -1; the second then saves that -1 over the
// 0.7, so the release writes -1 back. The sound stops all the same.
TEST_F(ButtonBreakTest, ASecondPressBeforeTheReleaseKeepsTheBrakeOn) {
    startWith(0, 0, 0.7f);
    brake->onPointerDown({});
    brake->onPointerDown({});
    EXPECT_FLOAT_EQ(brake->temp, -1);
    brake->onPointerUp({});
    EXPECT_FLOAT_EQ(throttle->value, -1);
    EXPECT_FALSE(brakesOf(0).isPlaying());
}

// The mode is given twice because it can change between the start and the press; `braked` is the
// index of the one train expected to sound.
struct TrainCase {
    const char* name;
    int modeAtStart;
    int modeAtPress;
    int currentPlayer;
    int braked;
};

void PrintTo(const TrainCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonBreakTrain : public ButtonBreakTest, public ::testing::WithParamInterface<TrainCase> {};

TEST_P(ButtonBreakTrain, SoundsTheBrakeOfTheDrivenTrain) {
    const TrainCase& c = GetParam();
    startWith(c.modeAtStart, c.currentPlayer, 0.5f);
    // Written after the starting frame, so only a button that reads the mode again on the press
    // can pick the right train.
    engine->prefs().setInt("CurrentMode", c.modeAtPress);
    press(kBrakeAt);
    EXPECT_EQ(brake->player, c.braked);
    for (int i = 0; i < kTrains; ++i)
        EXPECT_EQ(brakesOf(i).isPlaying(), i == c.braked) << "train " << i;
    release(kBrakeAt);
    EXPECT_FALSE(brakesOf(c.braked).isPlaying());
}

// Modes 0 and 1 brake the stored train, while mode 2 ignores it: with 3 stored, train 8 sounds.
// The last case starts in mode 0 and presses in mode 2, and 8 is still expected.
INSTANTIATE_TEST_SUITE_P(ButtonBreak, ButtonBreakTrain,
                         ::testing::Values(TrainCase{"CareerTakesTheStoredTrain", 0, 0, 3, 3},
                                           TrainCase{"RacingTakesTheStoredTrain", 1, 1, 5, 5},
                                           TrainCase{"EndlessTakesItsOwnTrain", 2, 2, 3, 8},
                                           TrainCase{"EndlessChosenAfterTheStartStillBrakesItsTrain", 0, 2, 3,
                                                     8}),
                         [](const auto& info) { return std::string(info.param.name); });

// The press in mode 2 sounds train 8. By the release the mode is 0, which would point to the
// stored train 4, so the button has to stop the sound it started and not look the train up afresh.
TEST_F(ButtonBreakTest, ASwitchToCareerWhileHeldStopsTheSoundThatThePressStarted) {
    startWith(2, 4, 0.5f);
    press(kBrakeAt);
    engine->prefs().setInt("CurrentMode", 0);
    release(kBrakeAt);
    EXPECT_FALSE(brakesOf(8).isPlaying());
}

struct StoredTrainCase {
    const char* name;
    int currentPlayer;
};

void PrintTo(const StoredTrainCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonBreakStoredTrain : public ButtonBreakTest,
                               public ::testing::WithParamInterface<StoredTrainCase> {};

TEST_P(ButtonBreakStoredTrain, AStoredTrainWithoutAnEntryBrakesTrainZeroAndSaysSo) {
    QuietLog quiet;
    // The fallback to 0 and its single log line are checked straight after the start, before a
    // press could add to the count.
    startWith(0, GetParam().currentPlayer, 0.5f);
    EXPECT_EQ(brake->player, 0);
    EXPECT_EQ(rd::Log::countContaining("/Canvas/Brake (ButtonBreak): \"currentPlayer\" holds " +
                                       std::to_string(GetParam().currentPlayer)),
              1u);
    press(kBrakeAt);
    EXPECT_TRUE(brakesOf(0).isPlaying());
    release(kBrakeAt);
    EXPECT_FLOAT_EQ(throttle->value, 0.5f);
}

// The list holds 0 to 8, so 9 and -1 are the nearest numbers outside it on either side.
INSTANTIATE_TEST_SUITE_P(ButtonBreak, ButtonBreakStoredTrain,
                         ::testing::Values(StoredTrainCase{"BeyondTheList", 9},
                                           StoredTrainCase{"FarBeyond", 4000},
                                           StoredTrainCase{"Negative", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonBreakTest, ATrainWithoutABrakeSoundStillBrakes) {
    // Removed before the start, so the button meets the missing sound there as well as on the
    // press and the release.
    controller->playerTrain.at(6).Brakes = nullptr;
    startWith(0, 6, 0.4f);
    press(kBrakeAt);
    EXPECT_FLOAT_EQ(throttle->value, -1);
    release(kBrakeAt);
    EXPECT_FLOAT_EQ(throttle->value, 0.4f);
}

TEST_F(ButtonBreakTest, WithoutAThrottleControllerPressingOnlySaysSo) {
    QuietLog quiet;
    // From here on `controller` must not be used, which rules out brakesOf and wheelsOf in this
    // test.
    rd::Component::destroy(controller);
    startWith(0, 0, 0.6f);
    press(kBrakeAt);
    release(kBrakeAt);
    EXPECT_FLOAT_EQ(throttle->value, 0.6f);
    EXPECT_EQ(linesReading("Down"), 0u) << "a press writes nothing";
    EXPECT_EQ(linesReading("Up"), 0u);
    // A lower bound, so further messages, for instance from the start, do not fail the test.
    EXPECT_GE(rd::Log::countContaining("/Canvas/Brake (ButtonBreak): the scene has no throttle controller"),
              2u);
}

} // namespace
