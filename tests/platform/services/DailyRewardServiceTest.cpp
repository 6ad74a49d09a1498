/*
 * Checks which day of the reward calendar can be claimed at a given time, what is stored about it,
 * and which events and messages come out. The services read the time from a clock the test owns,
 * so days pass by adding to a time point, and they keep their history in an in-memory store that
 * can outlive them. claim looks at the clock itself, while the events it causes are delivered by
 * the next update.
 */
#include "platform/services/DailyRewardService.h"

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace rd;
using namespace std::chrono_literals;

namespace {

// The position gives the day, counted from 1: the first entry is day 1 and the last is day 7.
std::vector<DailyReward> weekOfRewards() {
    return {{"Coins", 100, "coins_small"},  {"Steam Engine", 0, "train_2"}, {"Coins", 300, "coins"},
            {"Coins", 400, "coins"},        {"Bullet Train", 0, "train_6"}, {"Coins", 600, "coins_big"},
            {"Freight Train", 0, "train_7"}};
}

// 2024-05-01 08:00:00 UTC.
const auto kStart = std::chrono::system_clock::time_point(1714550400s);

class DailyRewardServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clearHistory();
    }
    void TearDown() override { Log::setEcho(true); }

    // The clock function captures the fixture, so a later change to clockTime is seen by services
    // already made. They also refer to the fixture's store, which lets a second service find what
    // an earlier one wrote.
    DailyRewardService makeService() {
        return DailyRewardService(*store, weekOfRewards(), [this] { return clockTime; });
    }

    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    std::chrono::system_clock::time_point clockTime = kStart;
};

} // namespace

TEST_F(DailyRewardServiceTest, RewardsAreNumberedFromDayOne) {
    const auto service = makeService();
    EXPECT_EQ(service.rewardCount(), 7);
    EXPECT_EQ(service.reward(1), (DailyReward{"Coins", 100, "coins_small"}));
    EXPECT_EQ(service.reward(7).unit, "Freight Train");
    // Day 0 and day 8 lie just outside the calendar on either side. Both give a default reward
    // instead of failing, with a message in the log.
    EXPECT_EQ(service.reward(0), DailyReward{});
    EXPECT_EQ(service.reward(8), DailyReward{});
    EXPECT_EQ(Log::countContaining("there is no day 8 in the calendar of 7 days"), 1u);
}

TEST_F(DailyRewardServiceTest, TheDayRule) {
    // Each step moves the clock on (or claims) and the expectations are checked at the end.
    using Step = std::function<void(DailyRewardService&, std::chrono::system_clock::time_point&)>;
    // Moves the outside clock and then updates, as time passing in a running game would.
    const auto wait = [](std::chrono::seconds span) -> Step {
        return [span](DailyRewardService& s, auto& clock) {
            clock += span;
            s.update();
        };
    };
    const Step claim = [](DailyRewardService& s, auto&) { EXPECT_TRUE(s.claim()); };
    // Moves the service's own offset and leaves the outside clock alone. It does not update, which
    // is why the loop below refreshes the claim state before checking.
    const auto debugOffset = [](std::chrono::seconds span) -> Step {
        return [span](DailyRewardService& s, auto&) { s.addClockOffset(span); };
    };
    // Claims once a day, waiting 24 hours between claims but not after the last. claimDaily(3) is
    // claim, wait, claim, wait, claim, so the clock ends at the very moment of the third claim.
    const auto claimDaily = [&](int days) {
        std::vector<Step> steps;
        for (int day = 0; day < days; ++day) {
            if (day > 0) steps.push_back(wait(24h));
            steps.push_back(claim);
        }
        return steps;
    };
    const auto then = [](std::vector<Step> steps, std::initializer_list<Step> more) {
        steps.insert(steps.end(), more);
        return steps;
    };

    // A claimable day of 0 means that nothing is open yet; a last claimed day of 0 means that no
    // run of claims is going on.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int claimable;
        int lastClaimed;
        std::chrono::seconds timeLeft;
    };
    // Time is measured from the last claim, not from midnight. The next day opens at exactly 24
    // hours and stays open until just before 48: one second short of 24 leaves 1s to wait,
    // 47:59:59 is still in time, and 48:00:00 starts again at day 1. Day 7 is followed by day 1.
    // Two offsets of 24 hours add up to 48 and so break the run as well. With the clock set back 5
    // hours the wait is held at 24 hours instead of growing to 29.
    const std::vector<Case> cases{
        {"first launch", {}, 1, 0, 0s},
        {"same day again", then(claimDaily(1), {wait(23h + 59min + 59s)}), 0, 1, 1s},
        {"next day", then(claimDaily(1), {wait(24h)}), 2, 1, 0s},
        {"last moment of the next day", then(claimDaily(2), {wait(47h + 59min + 59s)}), 3, 2, 0s},
        {"a missed day restarts", then(claimDaily(2), {wait(48h)}), 1, 0, 0s},
        {"day 7 claimed, wait for tomorrow", claimDaily(7), 0, 7, 24h},
        {"after day 7", then(claimDaily(7), {wait(24h)}), 1, 0, 0s},
        {"debug: add a day", then(claimDaily(1), {debugOffset(24h)}), 2, 1, 0s},
        {"debug: add an hour", then(claimDaily(1), {wait(23h), debugOffset(1h)}), 2, 1, 0s},
        {"debug: two days at once", then(claimDaily(3), {debugOffset(24h), debugOffset(24h)}), 1, 0, 0s},
        {"clock set back before the claim", then(claimDaily(1), {wait(-5h)}), 0, 1, 24h},
    };
    for (const auto& c : cases) {
        // Each case has its own store and clock, so claims do not leak into the next one.
        const auto caseStore = PreferenceStore::inMemory();
        auto clock = kStart;
        DailyRewardService service(*caseStore, weekOfRewards(), [&clock] { return clock; });
        for (const auto& step : c.steps)
            step(service, clock);
        service.refreshClaimState();
        EXPECT_EQ(service.claimableDay(), c.claimable) << c.what;
        EXPECT_EQ(service.lastClaimedDay(), c.lastClaimed) << c.what;
        EXPECT_EQ(service.timeUntilNextClaim(), c.timeLeft) << c.what;
    }
}

TEST_F(DailyRewardServiceTest, AClaimOnTheSameDayIsRefused) {
    auto service = makeService();
    EXPECT_TRUE(service.claim());
    clockTime += 10h;
    EXPECT_FALSE(service.claim());
    EXPECT_EQ(service.lastClaimedDay(), 1);
    // 10 of the 24 hours have passed, which leaves 14.
    EXPECT_EQ(Log::countContaining("nothing to claim yet: the next reward opens in 14:00:00"), 1u);
}

TEST_F(DailyRewardServiceTest, TheClaimedDayIsAnnouncedFromUpdateOnly) {
    auto service = makeService();
    std::vector<int> claimed;
    service.prizeClaimed.subscribe([&](int day) { claimed.push_back(day); });
    service.claim();
    // The claim has been made, but listeners hear of it only from update.
    EXPECT_TRUE(claimed.empty());
    service.update();
    // 25 hours lies between 24 and 48, so day 2 is open. No update comes before this claim, so
    // claim has to work out the new day by itself.
    clockTime += 25h;
    service.claim();
    service.update();
    // A second update must not announce the same claim again.
    service.update();
    EXPECT_EQ(claimed, (std::vector<int>{1, 2}));
}

TEST_F(DailyRewardServiceTest, TheHistoryOutlivesTheServiceUnderItsOwnKeys) {
    // The service is a temporary and is gone at the end of this statement; only the store carries
    // the claim on.
    makeService().claim();
    // The exact list shows that no other keys are written. The time is stored as text in whole
    // seconds since 1970, the day as an integer.
    EXPECT_EQ(store->entries(),
              (std::vector<PreferenceStore::Entry>{
                  {"rd.daily.lastClaimTime", PreferenceStore::Kind::String, std::string("1714550400")},
                  {"rd.daily.lastClaimedDay", PreferenceStore::Kind::Int, 1}}));
    clockTime += 30h;
    auto later = makeService();
    EXPECT_EQ(later.lastClaimedDay(), 1);
    EXPECT_EQ(later.claimableDay(), 2);
    EXPECT_EQ(later.lastClaimTime(), kStart);
}

TEST_F(DailyRewardServiceTest, ResetForgetsEveryClaim) {
    auto service = makeService();
    service.claim();
    service.resetHistory();
    EXPECT_EQ(service.claimableDay(), 1);
    EXPECT_EQ(service.lastClaimedDay(), 0);
    EXPECT_FALSE(service.lastClaimTime());
    // A new service on the same store also begins at day 1, so the reset reached the stored
    // history and not just memory.
    EXPECT_EQ(makeService().claimableDay(), 1);
}

TEST_F(DailyRewardServiceTest, TheDebugOffsetMovesTheServiceClockOnly) {
    auto service = makeService();
    service.addClockOffset(24h);
    service.addClockOffset(1h);
    // Added offsets accumulate, 24 + 1 hours, whereas setClockOffset below replaces the total.
    EXPECT_EQ(service.clockOffset(), 25h);
    EXPECT_EQ(service.now(), kStart + 25h);
    service.setClockOffset(0s);
    EXPECT_EQ(service.now(), kStart);
}

TEST_F(DailyRewardServiceTest, TheInitialisedEventComesWithTheFirstUpdate) {
    using Fill = std::function<void(PreferenceStore&)>;
    struct Case {
        const char* what;
        Fill stored;
        std::vector<DailyReward> calendar;
        bool error;
        const char* messageContains;
    };
    // Writes a history straight into the store, past the service, so that it can hold values and
    // combinations a claim would not produce.
    const auto claimedDay = [](int day, std::string time) -> Fill {
        return [day, time](PreferenceStore& s) {
            s.setInt(DailyRewardService::kLastClaimedDayKey, day);
            s.setString(DailyRewardService::kLastClaimTimeKey, time);
        };
    };
    // Only the empty calendar counts as an error. An unreadable history is reported in the
    // message, but the service starts afresh and stays usable. Day and time must agree: a time
    // stored with day 0 is refused just like a day without a time. The time of 99999999999999
    // seconds is a valid number, but converted to nanoseconds it comes to about 1e23, far over the
    // 9.2e18 that a signed 64-bit count can hold.
    const std::vector<Case> cases{
        {"a fresh history", [](PreferenceStore&) {}, weekOfRewards(), false, ""},
        {"a reset history", claimedDay(0, ""), weekOfRewards(), false, ""},
        {"an empty calendar", [](PreferenceStore&) {}, {}, true, "the calendar has no rewards"},
        {"a day stored as text",
         [](PreferenceStore& s) {
             s.setString(DailyRewardService::kLastClaimedDayKey, "three");
             s.setString(DailyRewardService::kLastClaimTimeKey, "1714550400");
         },
         weekOfRewards(), false, "rd.daily.lastClaimedDay = \"three\""},
        {"a time that is no number", claimedDay(2, "yesterday"), weekOfRewards(), false,
         "rd.daily.lastClaimTime = \"yesterday\""},
        {"a time without a day", claimedDay(0, "1714550400"), weekOfRewards(), false, "unreadable"},
        {"a day without a time", claimedDay(3, ""), weekOfRewards(), false, "unreadable"},
        {"a time beyond any clock", claimedDay(3, "99999999999999"), weekOfRewards(), false, "unreadable"},
    };
    for (const auto& c : cases) {
        const auto caseStore = PreferenceStore::inMemory();
        // The history must be in the store before the service is made.
        c.stored(*caseStore);
        DailyRewardService service(*caseStore, c.calendar, [this] { return clockTime; });
        std::vector<std::pair<bool, std::string>> heard;
        service.initialised.subscribe(
            [&](bool error, const std::string& message) { heard.emplace_back(error, message); });
        // Nothing is announced during construction, so a listener that subscribes afterwards
        // misses nothing.
        EXPECT_TRUE(heard.empty()) << c.what;
        service.update();
        service.update();
        // Two updates, one event.
        ASSERT_EQ(heard.size(), 1u) << c.what;
        EXPECT_EQ(heard[0].first, c.error) << c.what;
        EXPECT_NE(heard[0].second.find(c.messageContains), std::string::npos)
            << c.what << ": " << heard[0].second;
        EXPECT_EQ(service.claimableDay(), c.calendar.empty() ? 0 : 1) << c.what;
        // The bad history is replaced in the store too, so the next start does not meet it again.
        EXPECT_EQ(caseStore->getInt(DailyRewardService::kLastClaimedDayKey), 0) << c.what << ": set afresh";
    }
}

TEST_F(DailyRewardServiceTest, AnEmptyCalendarHasNothingToClaim) {
    DailyRewardService service(*store, {}, [this] { return clockTime; });
    EXPECT_FALSE(service.claim());
    // With no rewards there is no next claim to wait for, so the time left is zero and not a day.
    EXPECT_EQ(service.timeUntilNextClaim(), 0s);
    EXPECT_EQ(Log::countContaining("the calendar has no rewards"), 1u);
}

TEST_F(DailyRewardServiceTest, TimeLeftRoundsUpToWholeSecondsAndShowsAsAClock) {
    auto service = makeService();
    service.claim();
    // Leaves 1.5 seconds, which must show as 2. Rounding down would show 00:00:00 during the last
    // second, while the claim is still closed.
    clockTime += 24h - 1500ms;
    service.update();
    EXPECT_EQ(service.timeUntilNextClaim(), 2s);
    EXPECT_EQ(service.timeUntilNextClaimText(), "00:00:02");
    // Hours are not wrapped into days, so 24h reads "24:00:00", and a negative span shows as zero.
    const std::vector<std::pair<std::chrono::seconds, const char*>> texts{{0s, "00:00:00"},
                                                                          {59s, "00:00:59"},
                                                                          {1h + 1min + 1s, "01:01:01"},
                                                                          {24h, "24:00:00"},
                                                                          {-5s, "00:00:00"}};
    for (const auto& [span, text] : texts)
        EXPECT_EQ(DailyRewardService::clockText(span), text);
}
