/*
 * Builds the panel and its service object by hand in an empty scene, then looks at both sides of
 * the guard: the problems the type's registered checks report, and what the panel does over a few
 * frames. Tests that want a calendar add the service before the panel. The last test builds the
 * complete set, which shows that the others fail for the part left out and not for the way the
 * panel is built here.
 */
#include "game/menus/DailyRewardsInterface.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/DailyRewards.h"
#include "platform/ui/Button.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

// A daily-reward panel whose scene lacks what it needs: `raildrive validate` says what is
// missing, and at run time the panel writes one line and shows no calendar instead of failing.

class DailyRewardsGuard : public EngineFixture {
protected:
    // The override replaces the base set-up, so it has to call it, and does so before loading the
    // scene.
    void SetUp() override {
        EngineFixture::SetUp();
        load("Empty");
    }
    // A calendar of seven days, as the menu's service object carries it.
    void addService() {
        auto& holder = rd::GameObject::create("DailyRewards");
        holder.setTag("Daily_Rewards");
        // Switched off until the seven rewards are in, so the object becomes active with its list
        // complete.
        holder.setActive(false);
        auto* calendar = holder.addComponent<rd::DailyRewards>();
        // Amounts rise with the day: 100 on day 1, 700 on day 7.
        for (int day = 1; day <= 7; ++day)
            calendar->rewards.push_back({"Coins", 100 * day, "reward_coins"});
        holder.setActive(true);
    }
    // The panel with `tiles` day tiles, switched on.
    DailyRewardsInterface& addPanel(int tiles) {
        auto& object = rd::GameObject::create("Panel");
        // Kept off while its references are filled in; the panel is switched on at the end, with
        // its tiles already listed.
        object.setActive(false);
        auto* panel = object.addComponent<DailyRewardsInterface>();
        auto label = [](const char* name) { return rd::GameObject::create(name).addComponent<rd::Label>(); };
        panel->textReward = label("Message");
        panel->textTimeDue = label("TimeDue");
        panel->top_bar_text = label("Coins");
        panel->buttonClaim = rd::GameObject::create("Claim").addComponent<rd::Button>();
        panel->panelReward = &rd::GameObject::create("Popup");
        panel->panelReward->setActive(false);
        panel->imageReward = rd::GameObject::create("Picture").addComponent<rd::UiImage>();
        for (int i = 0; i < tiles; ++i) {
            auto& tile = rd::GameObject::create("Day" + std::to_string(i + 1));
            auto* ui = tile.addComponent<DailyRewardUI>();
            ui->background = tile.addComponent<rd::UiImage>();
            ui->textDay = label("DayText");
            ui->textReward = label("AmountText");
            // One image serves as both background and reward picture, which is enough to fill both
            // references.
            ui->imageReward = ui->background;
            panel->dailyRewardGo.push_back(&tile);
        }
        object.setActive(true);
        return *panel;
    }
    // Runs the checks registered for the component's type directly on this instance. Each appends
    // to the list, so an empty list means no complaint.
    static std::vector<std::string> problemsOf(const rd::Component& c) {
        std::vector<std::string> problems;
        for (const auto& check : c.typeInfo().allChecks())
            check(c, problems);
        return problems;
    }
    // Matches part of a message, so the rest of its wording can change without breaking the tests.
    static bool mentions(const std::vector<std::string>& problems, const std::string& text) {
        for (const auto& p : problems)
            if (p.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(DailyRewardsGuard, WithoutTheServiceValidateSaysSoAndThePanelWritesOneLine) {
    QuietLog quiet;
    auto& panel = addPanel(7);
    EXPECT_TRUE(mentions(problemsOf(panel), "Daily_Rewards"));
    frames(3);
    panel.Claim_Button();
    panel.Advanced_One_Day();
    frames(3);
    // Six frames and two button calls have passed by now, so a line written on each of them would
    // push the count above one.
    EXPECT_EQ(rd::Log::countContaining("shows no calendar"), 1u);
    EXPECT_TRUE(panel.dailyRewardsUI.empty());
    EXPECT_FALSE(panel.buttonClaim->gameObject().activeSelf());
}

TEST_F(DailyRewardsGuard, WithFewerTilesThanDaysValidateSaysSoAndNoCalendarIsShown) {
    QuietLog quiet;
    addService();
    auto& panel = addPanel(5);
    // Five tiles against the seven rewards from addService; the message has to name both numbers.
    EXPECT_TRUE(mentions(problemsOf(panel), "5 day tiles for a calendar of 7 days"));
    frames(3);
    panel.Claim_Button();
    frames(3);
    EXPECT_EQ(rd::Log::countContaining("shows no calendar"), 1u);
    EXPECT_TRUE(panel.dailyRewardsUI.empty());
    // addPanel leaves the popup switched off, so finding it on would mean that the claim had gone
    // through.
    EXPECT_FALSE(panel.panelReward->activeSelf()) << "nothing was claimed";
}

TEST_F(DailyRewardsGuard, AWholeCalendarChecksClean) {
    addService();
    auto& panel = addPanel(7);
    EXPECT_TRUE(problemsOf(panel).empty());
    frames(2);
    EXPECT_EQ(panel.dailyRewardsUI.size(), 7u);
}
