/*
 * Sets up a small scene and a stored preference, then checks the text that ScreenProbe answers to
 * text questions about them, refused questions included.
 */
#include "platform/ui/ScreenProbe.h"

#include "UiFixture.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

// The questions a tool outside the game asks of it, and the answers, as text.
TEST_F(UiFixture, AScreenProbeAnswersWhatTheScreenShowsAndWhereItLies) {
    // The middle lies at screen point (640 - 340, 360 - 160) = (300, 200); taking off half the
    // size gives the left top corner (240, 180).
    element("Speed", {-340, 160}, {120, 40}).addComponent<rd::Label>()->text = "45";
    element("Hidden", {0, 0}, {10, 10}).setActive(false);
    rd::PreferenceStore::current().setInt("Coins", 1100);
    frames(1);
    const struct {
        const char* question;
        const char* answer;
    } cases[] = {
        {"text:/Canvas/Speed", "45"},
        {"pref:Coins", "1100"},
        {"active:/Canvas/Hidden", "false"},
        {"place:/Canvas/Speed", "240 180 120 40"},
        {"place:/Canvas/Nowhere", "error: "},
        {"colour:/Canvas/Speed", "error: 'colour:/Canvas/Speed' is not a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        const std::string answer = rd::ScreenProbe::answer(c.question);
        // An expected error is compared as a prefix, which leaves the rest of its wording open.
        if (std::string_view(c.answer).starts_with("error: "))
            EXPECT_TRUE(answer.starts_with(c.answer)) << answer;
        else
            EXPECT_EQ(answer, c.answer);
    }
}
