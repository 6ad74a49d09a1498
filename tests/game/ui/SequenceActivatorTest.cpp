/*
 * Opens a panel and checks at which moment of real time its elements become active, which sound
 * goes with them, and what closing or reopening does. The set-up builds the panel switched off and
 * fills the sequence, so a test can still change entries before it opens the panel, which hides
 * the elements and starts the waits. The moment of opening is kept, and later times are counted
 * from it. The waits add up: 0.5, 0.5 and 1.0 s reveal the elements at 0.5, 1.0 and 2.0 s.
 */
#include "game/ui/SequenceActivator.h"

#include "platform/audio/AudioChannel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace {

// 800 samples at 8000 per second make a clip of 0.1 s, shorter than the waits between the elements
// of the panel.
rd::Asset<rd::AudioClip> clipNamed(const char* name) {
    return rd::Asset<rd::AudioClip>(rd::AudioClip::fromFloat(name, 8000, std::vector<float>(800, 0.2f)),
                                    name);
}

} // namespace

// A result panel with three elements that appear 0.5, 0.5 and 1.0 s after each other.
class SequenceActivatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        load("Empty");
        panel = &rd::GameObject::create("WinPanel");
        // Switched off before the activator is added, so that nothing starts while the sequence is
        // still empty.
        panel->setActive(false);
        speaker = panel->addComponent<rd::AudioSource>();
        activator = panel->addComponent<SequenceActivator>();
        const std::array<float, 3> waits{0.5f, 0.5f, 1.0f};
        const std::array<const char*, 3> names{"Stars", "Coins", "NextButton"};
        for (std::size_t i = 0; i < names.size(); ++i) {
            elements.push_back(&rd::GameObject::create(names[i], panel));
            activator->_sequence.push_back({elements.back(), waits[i], clipNamed(names[i])});
        }
    }

    // Reads the element's own switch and not whether it is visible in the scene, so the answer
    // still holds while the panel is closed.
    std::vector<bool> shown() const {
        std::vector<bool> on;
        for (const rd::GameObject* element : elements)
            on.push_back(element->activeSelf());
        return on;
    }

    // Frames of 1/128 s add up exactly, so a wait ends on the frame the sum says.
    static constexpr double kStep = 1.0 / 128;

    // Runs real time on until `seconds` after the panel opened.
    void runUntil(double seconds) {
        // The small margin keeps a rounding error in the time difference from adding one more
        // frame.
        while (rd::Time::unscaledTime() - openedAt < seconds - 1e-9)
            frames(1, kStep);
    }

    void open() {
        panel->setActive(true);
        // Set again at each opening, so after a reopening the times count from the new start.
        openedAt = rd::Time::unscaledTime();
    }

    rd::GameObject* panel = nullptr;
    rd::AudioSource* speaker = nullptr;
    SequenceActivator* activator = nullptr;
    std::vector<rd::GameObject*> elements;
    double openedAt = 0;
};

struct RevealCase {
    const char* name;
    float timeScale;
};

// Lets the test framework print the name of a case instead of its raw bytes.
void PrintTo(const RevealCase& c, std::ostream* os) {
    *os << c.name;
}

class SequenceReveal : public SequenceActivatorTest, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(SequenceReveal, ElementsAppearAtTheSumOfTheirWaitsInRealTime) {
    // Set before the panel opens, so the waits run under this scale from the start. The same times
    // are expected at 0, 0.25 and 1, which holds for waits in real time alone.
    rd::Time::setTimeScale(GetParam().timeScale);
    open();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false})) << "all hidden as the panel opens";
    // Time moves in whole frames: this stops at 63/128, about 0.492 s, the last frame before the
    // element is due at 64/128.
    runUntil(0.49);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    runUntil(0.5);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    runUntil(0.99);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    runUntil(1.0);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
    runUntil(1.99);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
    runUntil(2.0);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
}

INSTANTIATE_TEST_SUITE_P(SequenceActivator, SequenceReveal,
                         ::testing::Values(RevealCase{"WhileTheGameRuns", 1},
                                           RevealCase{"WhileTheGameIsFrozen", 0},
                                           RevealCase{"WhileTheGameIsSlowed", 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceActivatorTest, EachElementPlaysItsOwnSoundAsItAppears) {
    open();
    // The source is not assigned in the set-up; the activator has found it on its own object by
    // the time the panel is open.
    ASSERT_EQ(activator->_ac.get(), speaker);
    EXPECT_TRUE(speaker->channel()->oneShots().empty());
    runUntil(0.5);
    ASSERT_EQ(speaker->channel()->oneShots().size(), 1u);
    EXPECT_EQ(speaker->channel()->oneShots()[0].clip->name(), "Stars");
    runUntil(1.0);
    ASSERT_FALSE(speaker->channel()->oneShots().empty());
    // The newest entry is read, so it does not matter whether the first clip, over since about 0.6
    // s, is still listed.
    EXPECT_EQ(speaker->channel()->oneShots().back().clip->name(), "Coins");
}

TEST_F(SequenceActivatorTest, AnElementWithoutASoundStillAppears) {
    activator->_sequence[0]._audio = {};
    open();
    runUntil(0.5);
    EXPECT_TRUE(elements[0]->activeSelf());
    EXPECT_TRUE(speaker->channel()->oneShots().empty());
}

TEST_F(SequenceActivatorTest, APanelWithoutAnAudioSourceStillRevealsEverything) {
    rd::Component::destroy(speaker);
    // A frame runs between the removal and the opening, and the panel then opens with no source to
    // find.
    frames(1);
    open();
    EXPECT_FALSE(activator->_ac);
    runUntil(2.0);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
}

TEST_F(SequenceActivatorTest, ReopeningThePanelHidesItsElementsAndRevealsThemAgain) {
    open();
    runUntil(2.0);
    panel->setActive(false);
    open();
    // All three were on when the panel closed, so opening has to hide them before the waits begin
    // again.
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    runUntil(0.5);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(SequenceActivatorTest, ClosingThePanelStopsTheRevealWhereItIs) {
    open();
    runUntil(0.5);
    panel->setActive(false);
    // 300 frames are about 2.3 s, longer than the 1.5 s that were left, so a reveal still running
    // would have finished.
    frames(300, kStep);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(SequenceActivatorTest, AnEntryWithoutSceneValuesWaitsATenthOfASecond) {
    SequenceActivator::sequence entry;
    EXPECT_FLOAT_EQ(entry._time, 0.1f);
    // Replaces the three entries with a single default one, so the element's wait comes from the
    // default and not from the set-up.
    activator->_sequence.assign(1, entry);
    activator->_sequence[0]._g = elements[0];
    open();
    // Stops at 12/128, about 0.094 s; the next frame, at about 0.102 s, is the first past the
    // tenth.
    runUntil(0.09);
    EXPECT_FALSE(elements[0]->activeSelf());
    runUntil(0.1);
    EXPECT_TRUE(elements[0]->activeSelf());
}

TEST_F(SequenceActivatorTest, ValidateNamesAnEntryWithoutAnElement) {
    activator->_sequence[1]._g = nullptr;
    std::vector<std::string> problems;
    for (const auto& check : activator->typeInfo().allChecks())
        check(*activator, problems);
    ASSERT_EQ(problems.size(), 1u);
    // Entries are counted from 0, so the second one is reported as entry 1.
    EXPECT_NE(problems[0].find("_sequence entry 1"), std::string::npos) << problems[0];
}
