/*
 * Turns progression events into JSON lines and appends them to the journal file. An event is
 * counted and formatted on the calling thread, then held, queued or dropped depending on whether
 * the service has been initialised or shut down. Queued lines pass through toWrite_, guarded by
 * mutex_, to a writer thread that swaps out whole batches; without threads, send() writes to
 * inlineJournal_ directly. The first failed open or write ends writing for the run, while counting
 * goes on.
 */
#include "platform/services/AnalyticsService.h"

#include "platform/core/Concurrency.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

namespace rd {
namespace {

// UTC with milliseconds, as analytics back ends expect.
std::string isoTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto sinceEpoch = time.time_since_epoch();
    // Rounding down rather than towards zero keeps the milliseconds within 0 to 999 even before
    // 1970: -0.5 s becomes second -1 plus 500 ms.
    const auto wholeSeconds = floor<seconds>(sinceEpoch);
    const auto millis = duration_cast<milliseconds>(sinceEpoch - wholeSeconds).count();
    const std::time_t asTimeT = static_cast<std::time_t>(wholeSeconds.count());
    std::tm utc{};
    gmtime_r(&asTimeT, &utc);
    return rd::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                      utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

} // namespace

AnalyticsService::AnalyticsService(std::filesystem::path dataFolder, WallClock clock)
    : dataFolder_(std::move(dataFolder)), clock_(clock ? std::move(clock) : systemWallClock()) {}

AnalyticsService::~AnalyticsService() {
    shutdown();
}

std::string_view AnalyticsService::statusName(Status status) {
    switch (status) {
    case Status::Start:
        return "Start";
    case Status::Complete:
        return "Complete";
    case Status::Fail:
        return "Fail";
    }
    return "Start";
}

void AnalyticsService::initialise() {
    if (initialised_ || shutDown_) return;
    initialised_ = true;
    // The output has to be ready before the held lines are sent, because send() picks its route by
    // whether the writer thread exists.
    if (Concurrency::threadsAllowed())
        startWriter();
    else
        writingInline_ = openJournal(inlineJournal_);
    for (auto& line : heldUntilInitialised_)
        send(std::move(line));
    heldUntilInitialised_.clear();
    Log::info(rd::format("analytics: initialised, writing to {}", file().string()));
}

void AnalyticsService::progressionEvent(Status status, std::string_view name) {
    if (name.empty()) {
        Log::error(
            rd::format("analytics: refused a {} progression event without a name", statusName(status)));
        return;
    }
    // Counting comes before the state checks below, so events that are held or arrive after
    // shutdown are counted too. The lookup takes the string_view directly, and a std::string is
    // built just for a new name.
    const auto counted = counts_.find(name);
    if (counted == counts_.end())
        counts_.emplace(std::string(name), 1);
    else
        ++counted->second;

    // The line is built now, so a held event carries the time it happened and not the time of
    // initialise().
    std::string line = eventLine(status, name);
    if (shutDown_) return;
    if (initialised_)
        send(std::move(line));
    else
        heldUntilInitialised_.push_back(std::move(line));
}

std::size_t AnalyticsService::count(std::string_view name) const {
    const auto counted = counts_.find(name);
    return counted == counts_.end() ? 0 : counted->second;
}

// Safe to call repeatedly, since the destructor calls it as well. A std::thread that is still
// joinable when destroyed ends the program, so the writer must be joined here.
void AnalyticsService::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    if (!heldUntilInitialised_.empty())
        Log::info(rd::format("analytics: {} events were not sent: the service was never initialised",
                             heldUntilInitialised_.size()));
    heldUntilInitialised_.clear();
    inlineJournal_.close();
    writingInline_ = false;
    if (!writer_.joinable()) return;
    {
        // Setting the flag under the mutex means the writer cannot miss the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard lock(mutex_);
        stopWriter_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

std::string AnalyticsService::eventLine(Status status, std::string_view name) const {
    const nlohmann::json event{{"time", isoTime(clock_())}, {"status", statusName(status)}, {"name", name}};
    // Text that is not UTF-8 is written with replacement characters rather than refused.
    return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticsService::send(std::string line) {
    if (!writer_.joinable()) {
        // No thread of its own: the line is written as it comes.
        std::deque<std::string> one{std::move(line)};
        // A failed write clears the flag, so later lines are dropped without another log line.
        if (writingInline_) writingInline_ = writeBatch(inlineJournal_, one);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        toWrite_.push_back(std::move(line));
    }
    wake_.notify_one();
}

void AnalyticsService::startWriter() {
    writer_ = std::thread([this] { writeLines(); });
}

bool AnalyticsService::openJournal(std::ofstream& out) const {
    std::error_code folderError;
    std::filesystem::create_directories(dataFolder_, folderError);
    out.open(file(), std::ios::app | std::ios::binary);
    if (out.is_open()) return true;
    Log::error(rd::format("analytics: cannot open {} for appending: {}", file().string(),
                          folderError ? folderError.message() : std::strerror(errno)));
    return false;
}

void AnalyticsService::writeLines() {
    std::ofstream out;
    // If the file cannot be opened the loop still runs, emptying the queue so that it does not
    // grow and shutdown() can join.
    bool writable = openJournal(out);

    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopWriter_ || !toWrite_.empty(); });
        std::deque<std::string> batch;
        batch.swap(toWrite_);
        // Read under the same lock as the swap. The lock is then released during the write, so
        // send() never waits for the disk.
        const bool stopping = stopWriter_;
        lock.unlock();
        if (writable) writable = writeBatch(out, batch);
        lock.lock();
        // Lines queued during the write get another pass before the thread ends; the wait returns
        // at once then, as stopWriter_ stays set.
        if (stopping && toWrite_.empty()) return;
    }
}

bool AnalyticsService::writeBatch(std::ofstream& out, std::deque<std::string>& batch) {
    for (const auto& line : batch)
        out << line << '\n';
    // Flushing pushes buffered text out now, so a write error shows in the stream state tested
    // next.
    out.flush();
    if (out) return true;
    Log::error(rd::format("analytics: writing {} failed; later events of this run are not written",
                          file().string()));
    return false;
}

} // namespace rd
