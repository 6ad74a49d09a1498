#pragma once

#include "platform/prefs/PreferenceStore.h"
#include "platform/services/ServiceEvent.h"
#include "platform/services/ServiceEventQueue.h"
#include "platform/services/WallClock.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rd {

// One day's prize as the scene describes it.
struct DailyReward {
    std::string unit;    // "Coins", or the name of a train
    int amount = 0;      // 0 for a prize that is unlocked rather than counted
    std::string picture; // the picture shown for it
    bool operator==(const DailyReward&) const = default;
};

// The calendar of daily prizes behind the main menu's daily-reward panel: which day can be
// claimed, when the next one opens, and the claim history kept in the key-value store.
//
// The day rule:
// - With no claim in the history (the first launch, or after resetHistory()), day 1 is claimable.
// - A claim closes the calendar for 24 hours. From then until 48 hours after the claim, the day
//   after the claimed one is claimable.
// - After the last day of the calendar, the next claim is day 1 of a new round.
// - Whoever lets 48 hours pass without claiming starts again at day 1.
// - When a new round begins (after the last day or a missed day), the last claimed day reads 0,
//   so that no day shows as claimed.
// - A clock that reads earlier than the last claim (the system clock set back, or a debug offset
//   taken away) moves the last claim to now, so the wait is never longer than one day.
//
// The clock is the wall clock given at construction plus a debug offset that lives for this run
// only. It is read by refreshClaimState(), which update() runs once per frame, so every answer
// within a frame agrees with the others.
//
// The history is two keys of its own in the preference store: the last claimed day (an integer,
// 0 for none) and the time of that claim (a text of decimal seconds since 1970-01-01 UTC, since
// the store's integers are too short for it; empty for none). The service writes them and leaves
// committing to whoever commits the game's other writes, so that a claim and the prize the game
// pays for it reach the file together.
//
// Events are delivered from update() only. The initialised event comes with the first update();
// an empty calendar reports an error, an unreadable stored history is reported in the message
// and started afresh.
class DailyRewardService {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr std::chrono::hours kClaimInterval{24};
    static constexpr std::chrono::hours kMissedAfter{48};
    static constexpr std::string_view kLastClaimedDayKey = "rd.daily.lastClaimedDay";
    static constexpr std::string_view kLastClaimTimeKey = "rd.daily.lastClaimTime";

    DailyRewardService(PreferenceStore& store, std::vector<DailyReward> calendar,
                       WallClock clock = systemWallClock());
    // Pending deliveries refer to this object, so it stays where it was made.
    DailyRewardService(const DailyRewardService&) = delete;
    DailyRewardService& operator=(const DailyRewardService&) = delete;

    int rewardCount() const { return static_cast<int>(calendar_.size()); }
    // Days are numbered from 1; a day outside the calendar gives an empty prize and a log line.
    DailyReward reward(int day) const;

    // Reads the clock and works out the two days below.
    void refreshClaimState();
    int claimableDay() const { return claimableDay_; } // 0 when nothing can be claimed now
    int lastClaimedDay() const { return shownLastClaimedDay_; }

    // Claims the claimable day: records it and announces it with prizeClaimed. False, with a log
    // line, when no day is claimable.
    bool claim();

    // 0 while a day is claimable; otherwise whole seconds, rounded up, until the next one is.
    std::chrono::seconds timeUntilNextClaim() const;
    std::string timeUntilNextClaimText() const { return clockText(timeUntilNextClaim()); }
    static std::string clockText(std::chrono::seconds duration); // "HH:MM:SS"

    // Once per frame: reads the clock and delivers the events.
    void update();

    void addClockOffset(std::chrono::seconds offset);
    void setClockOffset(std::chrono::seconds offset);
    std::chrono::seconds clockOffset() const { return clockOffset_; }
    TimePoint now() const { return clock_() + clockOffset_; }

    // Forgets every claim, in memory and in the store.
    void resetHistory();
    std::optional<TimePoint> lastClaimTime() const { return lastClaimTime_; }

    ServiceEvent<int> prizeClaimed;              // the claimed day
    ServiceEvent<bool, std::string> initialised; // error flag, message

private:
    std::string loadHistory();
    std::string storedText(std::string_view key) const;
    void storeHistory();
    void announceInitialised(bool error, std::string message);

    PreferenceStore& store_;
    std::vector<DailyReward> calendar_;
    WallClock clock_;
    std::chrono::seconds clockOffset_{0};
    ServiceEventQueue queue_;

    int lastClaimedDay_ = 0;
    std::optional<TimePoint> lastClaimTime_;
    TimePoint now_{};
    int claimableDay_ = 0;
    int shownLastClaimedDay_ = 0;
};

} // namespace rd
