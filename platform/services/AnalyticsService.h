#pragma once

#include "platform/services/WallClock.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace rd {

// The analytics service, as a local stand-in: each progression event becomes one JSON line
// {"time": "2024-05-01T12:00:00.123Z", "status": "Start", "name": "Main Menu"} appended to
// analytics.jsonl in the data folder. The file is written by a thread of the service's own, so
// sending an event never waits for the disk; shutdown() (or destruction) writes what is left.
// Where the platform allows no threads (Concurrency), each line is written as it is sent.
//
// As with the real service, nothing is sent before initialise(): events sent earlier are kept
// and written once it is called, or reported as unsent at shutdown. count() sees every event of
// this run either way, for scripts that check which stages the game passed.
class AnalyticsService {
public:
    enum class Status { Start, Complete, Fail };

    explicit AnalyticsService(std::filesystem::path dataFolder, WallClock clock = systemWallClock());
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    void initialise();
    bool initialised() const { return initialised_; }

    // An event without a name is refused with one log line.
    void progressionEvent(Status status, std::string_view name);

    // How many events of this run carried this name, whatever their status.
    std::size_t count(std::string_view name) const;

    // Writes every event sent so far and stops the writer; later events are counted but not written.
    void shutdown();

    std::filesystem::path file() const { return dataFolder_ / "analytics.jsonl"; }

    static std::string_view statusName(Status status);

private:
    std::string eventLine(Status status, std::string_view name) const;
    void send(std::string line);
    void startWriter();
    void writeLines();
    bool openJournal(std::ofstream& out) const;
    bool writeBatch(std::ofstream& out, std::deque<std::string>& batch);

    std::filesystem::path dataFolder_;
    WallClock clock_;
    bool initialised_ = false;
    bool shutDown_ = false;
    std::vector<std::string> heldUntilInitialised_;
    std::map<std::string, std::size_t, std::less<>> counts_;
    std::ofstream inlineJournal_; // written by send() itself when there is no writer thread
    bool writingInline_ = false;

    // Shared with the writer thread.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> toWrite_;
    bool stopWriter_ = false;
    std::thread writer_;
};

} // namespace rd
