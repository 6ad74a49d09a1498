/*
 * Opens the win panel without a result routine and watches its three labels climb to the reward
 * while the game is frozen. The level and the clock are set before the panel is switched on, since
 * switching it on starts the count. Time passes through the helper that listens for sounds; it
 * advances real time frame by frame and leaves out sounds it has already returned, so readings in
 * a row can be added up.
 */
#include "LevelInterfaceFixture.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The win panel's reward counter, opened on its own with the game frozen as a result leaves it.
namespace {

class MissionCompleteHandlerTest : public LevelInterfaceFixture {
protected:
    void openPanel(int level, int clock) {
        rd::PreferenceStore::current().setInt("Coins", 1000);
        enter({.level = level});
        ui().TimerPaused = true;
        ui().Totaltime = clock;
        rd::Time::setTimeScale(0);
        // Cleared just before the panel opens, so the message counted later comes from this
        // opening.
        rd::Log::clearHistory();
        object("/Canvas/WinPanel").setActive(true);
    }
    static std::vector<std::string> labels() {
        return {text("/Canvas/WinPanel/TimeReward"), text("/Canvas/WinPanel/LevelReward"),
                text("/Canvas/WinPanel/TotalReward")};
    }
};

// Ten steps 0.05 s apart, each adding a tenth: 500 goes 50, 100 and so on up to 500.
struct CountCase {
    int level;
    int clock;
    std::vector<std::string> afterOneStep;
    std::vector<std::string> atTheEnd;
    // Ten sounds for each label that counts: 30 when all three do, 20 when the time reward is 0
    // and stays still.
    std::size_t coinSounds;
    const char* logged;
};

TEST_F(MissionCompleteHandlerTest, CountsTheRewardUpFromZeroInTenStepsOfRealTime) {
    const CountCase cases[] = {
        {0, 150, {"10", "50", "60"}, {"100", "500", "600"}, 30, "Multi10"},
        {19, 200, {"0", "240", "240"}, {"0", "2400", "2400"}, 20, "Multi0"},
        {3, 180, {"0", "80", "80"}, {"0", "800", "800"}, 20, "Multi0"},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " at " << c.clock << " s");
        openPanel(c.level, c.clock);
        EXPECT_EQ(labels(), (std::vector<std::string>{"0", "0", "0"})) << "the count starts from zero";
        EXPECT_EQ(rd::Log::countContaining(c.logged), 1u);
        // The three calls stop at 0.04, 0.06 and 0.50 s: just before the first step, just after
        // it, and at the last.
        std::size_t sounds = oneShotsDuring("/Canvas/WinPanel", 0.04).size();
        EXPECT_EQ(labels(), (std::vector<std::string>{"0", "0", "0"}));
        sounds += oneShotsDuring("/Canvas/WinPanel", 0.02).size();
        EXPECT_EQ(labels(), c.afterOneStep);
        sounds += oneShotsDuring("/Canvas/WinPanel", 0.44).size();
        EXPECT_EQ(labels(), c.atTheEnd)
            << "half a second after the panel opened, while the game stands still";
        EXPECT_EQ(sounds, c.coinSounds);
        EXPECT_TRUE(oneShotsDuring("/Canvas/WinPanel", 0.5).empty()) << "the count is over";
        EXPECT_EQ(coins(), 1000) << "the result routine pays, not the counter";
    }
}

TEST_F(MissionCompleteHandlerTest, OpeningThePanelAgainCountsAgainWithoutPaying) {
    openPanel(0, 100);
    oneShotsDuring("/Canvas/WinPanel", 0.6);
    object("/Canvas/WinPanel").setActive(false);
    object("/Canvas/WinPanel").setActive(true);
    EXPECT_EQ(labels(), (std::vector<std::string>{"0", "0", "0"}));
    // A count that went on from the first opening would pass 600; the labels have to end at the
    // same sums.
    oneShotsDuring("/Canvas/WinPanel", 0.6);
    EXPECT_EQ(labels(), (std::vector<std::string>{"100", "500", "600"}));
    EXPECT_EQ(coins(), 1000);
}

TEST_F(MissionCompleteHandlerTest, ClosingThePanelStopsTheCountWhereItStands) {
    openPanel(0, 100);
    // Four steps fit, at 0.05, 0.10, 0.15 and 0.20 s, so the labels stand at four tenths: 40, 200
    // and 240.
    oneShotsDuring("/Canvas/WinPanel", 0.205);
    object("/Canvas/WinPanel").setActive(false);
    oneShotsDuring("/Canvas/WinPanel", 0.5);
    EXPECT_EQ(labels(), (std::vector<std::string>{"40", "200", "240"}));
}

} // namespace
