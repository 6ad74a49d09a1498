/*
 * Works out which calendar day can be claimed from the last claim and the current time, and
 * records claims in the preference store. The constructor loads the history, and
 * refreshClaimState() then derives the claimable and shown days from it and from now_, the one
 * clock reading the other answers rely on. Whatever changes the history or the clock offset
 * refreshes again afterwards. Events are posted to queue_ and reach their handlers from update().
 */
#include "platform/services/DailyRewardService.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"

#include <charconv>
#include <cstdint>
#include <utility>

namespace rd {
namespace {

// Far enough either side of 1970 for any real clock, near enough that the system clock's
// nanosecond count cannot overflow.
constexpr std::int64_t kFurthestStoredSecond = 8'000'000'000;

// Accepts the text only if the whole of it is one number in range: "12x", " 12" and an empty text
// give nothing.
template <typename Number> std::optional<Number> parseWhole(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

DailyRewardService::DailyRewardService(PreferenceStore& store, std::vector<DailyReward> calendar,
                                       WallClock clock)
    : store_(store), calendar_(std::move(calendar)), clock_(clock ? std::move(clock) : systemWallClock()) {
    // History comes first because the claim state is derived from it. The outcome is only queued
    // here, which leaves the owner time to subscribe before the first update().
    std::string historyProblem = loadHistory();
    refreshClaimState();
    if (calendar_.empty())
        announceInitialised(true, "the calendar has no rewards");
    else
        announceInitialised(false, std::move(historyProblem));
}

DailyReward DailyRewardService::reward(int day) const {
    if (day < 1 || day > rewardCount()) {
        Log::error(
            rd::format("daily rewards: there is no day {} in the calendar of {} days", day, rewardCount()));
        return {};
    }
    return calendar_[static_cast<std::size_t>(day - 1)];
}

// Example with a 7-day calendar and day 3 claimed: after 10 hours nothing is claimable, after 30
// hours day 4 is, and after 50 hours day 1 is, with the last claimed day shown as 0. With day 7
// claimed, 30 hours already gives day 1.
void DailyRewardService::refreshClaimState() {
    now_ = now();
    if (lastClaimTime_ && now_ < *lastClaimTime_) {
        // Whole seconds are what the store can hold, so memory and store agree. Rounding down
        // keeps the claim from lying after now_.
        lastClaimTime_ = std::chrono::floor<std::chrono::seconds>(now_);
        storeHistory();
    }
    shownLastClaimedDay_ = lastClaimedDay_;
    claimableDay_ = 0;
    if (calendar_.empty()) return;
    if (!lastClaimTime_) {
        claimableDay_ = 1;
        return;
    }
    const auto sinceClaim = now_ - *lastClaimTime_;
    if (sinceClaim < kClaimInterval) return;
    // The >= also covers a stored day beyond the end of the calendar, such as day 9 of 7, which
    // starts a new round.
    const bool newRound = sinceClaim >= kMissedAfter || lastClaimedDay_ >= rewardCount();
    claimableDay_ = newRound ? 1 : lastClaimedDay_ + 1;
    if (newRound) shownLastClaimedDay_ = 0;
}

bool DailyRewardService::claim() {
    // The clock is read afresh, so a day that opened since the last update() can be claimed.
    refreshClaimState();
    if (claimableDay_ == 0) {
        if (calendar_.empty())
            Log::error("daily rewards: nothing to claim: the calendar has no rewards");
        else
            Log::error(rd::format("daily rewards: nothing to claim yet: the next reward opens in {}",
                                  timeUntilNextClaimText()));
        return false;
    }
    // Copied because the refresh below recalculates claimableDay_, while the log line and the
    // event need the day just claimed.
    const int day = claimableDay_;
    lastClaimedDay_ = day;
    lastClaimTime_ = std::chrono::floor<std::chrono::seconds>(now_);
    storeHistory();
    refreshClaimState();
    Log::info(rd::format("daily rewards: day {} claimed", day));
    queue_.post([this, day] { prizeClaimed.deliver(day); });
    return true;
}

std::chrono::seconds DailyRewardService::timeUntilNextClaim() const {
    if (claimableDay_ != 0 || !lastClaimTime_ || calendar_.empty()) return std::chrono::seconds{0};
    // Measured from now_, not from a new clock reading. Rounding up means that with 0.4 s left the
    // answer is 1, so 0 is not shown before the day opens.
    return std::chrono::ceil<std::chrono::seconds>(*lastClaimTime_ + kClaimInterval - now_);
}

std::string DailyRewardService::clockText(std::chrono::seconds duration) {
    // Negative durations read as zero. 3725 seconds gives 01:02:05, and hours do not wrap at a
    // day: 90000 seconds gives 25:00:00.
    const long long total = duration.count() > 0 ? duration.count() : 0;
    return rd::format("{:02}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
}

void DailyRewardService::update() {
    // Refreshing before delivery lets handlers see this frame's state.
    refreshClaimState();
    queue_.deliverPending();
}

void DailyRewardService::addClockOffset(std::chrono::seconds offset) {
    clockOffset_ += offset;
    refreshClaimState();
}

void DailyRewardService::setClockOffset(std::chrono::seconds offset) {
    clockOffset_ = offset;
    refreshClaimState();
}

void DailyRewardService::resetHistory() {
    lastClaimedDay_ = 0;
    // The time must be cleared before storing, since storeHistory() takes its absence to mean that
    // there is no claim.
    lastClaimTime_.reset();
    storeHistory();
    refreshClaimState();
}

std::string DailyRewardService::loadHistory() {
    const auto dayKind = store_.kindOf(kLastClaimedDayKey);
    const auto timeKind = store_.kindOf(kLastClaimTimeKey);
    const int day = store_.getInt(kLastClaimedDayKey);
    const std::string timeText = store_.getString(kLastClaimTimeKey);
    const bool dayReadable = !dayKind || *dayKind == PreferenceStore::Kind::Int;
    const bool timeReadable = !timeKind || *timeKind == PreferenceStore::Kind::String;
    // A missing key counts as readable, so a first launch and a reset history both pass here as
    // having no claims.
    if (dayReadable && timeReadable && day == 0 && timeText.empty()) return {};

    const auto second = parseWhole<std::int64_t>(timeText);
    // Day and time are accepted only together. The range is tested before the conversion to
    // TimePoint: 8,000,000,000 seconds is 8e18 nanoseconds, under the signed 64-bit limit of about
    // 9.22e18.
    if (dayReadable && timeReadable && day >= 1 && second && *second >= -kFurthestStoredSecond &&
        *second <= kFurthestStoredSecond) {
        lastClaimedDay_ = day;
        lastClaimTime_ = TimePoint(std::chrono::seconds(*second));
        return {};
    }
    // The message quotes the stored values, so it is built before storeHistory() overwrites them
    // with an empty history.
    std::string problem = rd::format(
        "the stored claim history ({} = {}, {} = {}) is unreadable, so the calendar "
        "starts again at day 1",
        kLastClaimedDayKey, storedText(kLastClaimedDayKey), kLastClaimTimeKey, storedText(kLastClaimTimeKey));
    Log::error(rd::format("daily rewards: {}", problem));
    storeHistory();
    return problem;
}

// Reads the value by the kind it really has, so the log can show an entry of the wrong type.
std::string DailyRewardService::storedText(std::string_view key) const {
    const auto kind = store_.kindOf(key);
    if (!kind) return "nothing";
    switch (*kind) {
    case PreferenceStore::Kind::Int:
        return std::to_string(store_.getInt(key));
    case PreferenceStore::Kind::Float:
        return rd::format("{}", store_.getFloat(key));
    case PreferenceStore::Kind::String:
        break;
    }
    return rd::format("\"{}\"", store_.getString(key));
}

void DailyRewardService::storeHistory() {
    if (!lastClaimTime_) {
        store_.setInt(kLastClaimedDayKey, 0);
        store_.setString(kLastClaimTimeKey, "");
        return;
    }
    const auto second = std::chrono::floor<std::chrono::seconds>(lastClaimTime_->time_since_epoch()).count();
    store_.setInt(kLastClaimedDayKey, lastClaimedDay_);
    store_.setString(kLastClaimTimeKey, std::to_string(second));
}

void DailyRewardService::announceInitialised(bool error, std::string message) {
    queue_.post([this, error, message = std::move(message)] { initialised.deliver(error, message); });
}

} // namespace rd
