/*
 * Checks text entry from the focusing tap to the end of the edit. Typed text is queued on the
 * shared input and reaches the field that has focus when a frame runs. Listeners on the field
 * under test record each change and each end of an edit in one list, so the tests can compare
 * their order.
 */
#include "platform/ui/InputField.h"

#include "UiFixture.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

class InputFieldTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        field = element("Name", {0, 0}, {300, 60}).addComponent<rd::InputField>();
        field->characterLimit = 5;
        field->valueChanged.addListener([this](const std::string& t) { told.push_back("changed " + t); });
        field->editEnded.addListener([this](const std::string& t) { told.push_back("ended " + t); });
    }
    // Runs one frame after the text, since the field takes it up during a frame.
    void typeKeys(const std::string& typed) {
        rd::Input::textTyped(typed);
        frames(1);
    }

    rd::InputField* field = nullptr;
    std::vector<std::string> told;
};

TEST_F(InputFieldTest, TypedTextGoesToThePressedFieldUpToItsLimit) {
    typeKeys("ignored"); // not focused yet
    tap({0, 0});
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(rd::Input::textInputWanted());
    typeKeys("Zoë");    // three characters, four bytes
    typeKeys("\b");     // takes off the whole ë
    // "Zo" is left after the backspace, and the limit of five leaves room for "abc". The limit
    // counts characters and not bytes.
    typeKeys("abcdef"); // only three more fit
    typeKeys("\n");
    EXPECT_EQ(field->text, "Zoabc");
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(rd::Input::textInputWanted());
    EXPECT_EQ(told, (std::vector<std::string>{"changed Zoë", "changed Zo", "changed Zoabc", "ended Zoabc"}));
    typeKeys("x");
    EXPECT_EQ(field->text, "Zoabc");
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEditAndAnotherFieldTakesTheKeyboard) {
    auto* other = element("Other", {0, -200}, {300, 60}).addComponent<rd::InputField>();
    tap({0, 0});
    typeKeys("ab");
    // Pressing empty space ends the edit just as pressing another field does.
    tap({400, 250}); // nothing there
    EXPECT_FALSE(field->isFocused());
    tap({0, 0});
    tap({0, -200});
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(other->isFocused());
    typeKeys("cd");
    EXPECT_EQ(field->text, "ab");
    EXPECT_EQ(other->text, "cd");
    // The second "ended ab" comes from focusing the field again and leaving it unchanged: an edit
    // that changes nothing still reports its end. "cd" is missing because the other field has no
    // listeners.
    EXPECT_EQ(told, (std::vector<std::string>{"changed ab", "ended ab", "ended ab"}));
}

TEST_F(InputFieldTest, TypingAWholeTextReplacesItAndEndsTheEdit) {
    field->setTextWithoutNotify("old");
    // Needs no focus beforehand. The eight letters are cut to five and reported as one change, and
    // the silent "old" leaves no entry.
    field->typeText("Engineer");
    EXPECT_EQ(field->text, "Engin");
    EXPECT_EQ(told, (std::vector<std::string>{"changed Engin", "ended Engin"}));
}

TEST_F(InputFieldTest, TheCaretBlinksOnTheRealClockWhileFocused) {
    EXPECT_FALSE(field->caretVisible());
    tap({0, 0});
    rd::Time::setTimeScale(0); // a frozen game: the caret still blinks
    std::vector<bool> shown;
    // Samples at 0, 0.25, 0.5 and 0.75 s: the caret shows for half a second, then hides for half a
    // second.
    for (int i = 0; i < 4; ++i) {
        shown.push_back(field->caretVisible());
        frames(15); // a quarter of a second
    }
    rd::Time::setTimeScale(1);
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false}));
}
