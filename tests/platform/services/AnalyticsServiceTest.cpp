/*
 * Sends progression events through the analytics service and reads back analytics.jsonl, which
 * holds one JSON object per line, from a temporary folder. Events sent before initialise are held
 * and written once it comes. With threads, a test reads the file only after shutdown or
 * destruction has finished the writing; without them a line is there as soon as its event is sent.
 * Counts by name are kept in memory and do not depend on whether the file could be written.
 */
#include "platform/services/AnalyticsService.h"

#include "platform/core/Concurrency.h"
#include "platform/core/Log.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace rd;
using Status = AnalyticsService::Status;

namespace {

// 2024-05-01 12:00:00.250 UTC.
const auto kNoon = std::chrono::system_clock::time_point(std::chrono::milliseconds(1714564800250));

// Gives each test a folder named after itself, so that tests do not read each other's files. The
// folder is also removed beforehand: the service appends, so lines left by an interrupted run
// would be counted as new.
class AnalyticsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clearHistory();
        folder = std::filesystem::temp_directory_path() /
                 ("raildrive-analytics-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        Log::setEcho(true);
    }

    // Reads the whole file afresh. A missing file gives an empty list, and a line that is not
    // valid JSON throws, which fails the test.
    std::vector<nlohmann::json> writtenEvents() const {
        std::vector<nlohmann::json> events;
        std::ifstream in(folder / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            events.push_back(nlohmann::json::parse(line));
        return events;
    }

    std::filesystem::path folder;
    // A clock that stands still makes the written time exact: the 250 milliseconds of kNoon must
    // appear as ".250Z".
    WallClock clock = [] { return kNoon; };
};

} // namespace

TEST_F(AnalyticsServiceTest, EventsLandInTheFileAsJsonLines) {
    {
        // Neither the folder nor its subfolder exists yet; the service has to create them. The
        // inner scope ends the service, and with it the writing, before the file is read.
        AnalyticsService analytics(folder / "data", clock);
        analytics.initialise();
        analytics.progressionEvent(Status::Start, "Splash");
        analytics.progressionEvent(Status::Complete, "Mode 1 Level 3 \"Won\"");
        analytics.progressionEvent(Status::Fail, "Mode 2 Level 1 Lost");
    }
    folder /= "data";
    const auto events = writtenEvents();
    ASSERT_EQ(events.size(), 3u);
    // Compares the whole object, so an additional field would fail the test too.
    EXPECT_EQ(events[0], (nlohmann::json{
                             {"time", "2024-05-01T12:00:00.250Z"}, {"status", "Start"}, {"name", "Splash"}}));
    EXPECT_EQ(events[1]["status"], "Complete");
    EXPECT_EQ(events[1]["name"], "Mode 1 Level 3 \"Won\"");
    EXPECT_EQ(events[2]["status"], "Fail");
}

TEST_F(AnalyticsServiceTest, ARunAppendsToTheLinesOfEarlierRuns) {
    // Each turn of the loop stands for one run of the game: the service is destroyed at its end,
    // and the next one opens the same file.
    for (const char* name : {"Splash", "Main Menu"}) {
        AnalyticsService analytics(folder, clock);
        analytics.initialise();
        analytics.progressionEvent(Status::Start, name);
    }
    const auto events = writtenEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["name"], "Main Menu");
}

TEST_F(AnalyticsServiceTest, CountsEventsOfThisRunByName) {
    AnalyticsService analytics(folder, clock);
    analytics.progressionEvent(Status::Start, "Main Menu"); // before initialisation, still counted
    analytics.initialise();
    analytics.progressionEvent(Status::Start, "Main Menu");
    analytics.progressionEvent(Status::Fail, "Main Menu");
    analytics.progressionEvent(Status::Start, "Level Selection");
    // Counts cover all statuses and the time before initialisation: one early Start, one later
    // Start and one Fail make 3. Names are matched with letter case.
    EXPECT_EQ(analytics.count("Main Menu"), 3u);
    EXPECT_EQ(analytics.count("Level Selection"), 1u);
    EXPECT_EQ(analytics.count("main menu"), 0u);
    EXPECT_EQ(analytics.count("Splash"), 0u);
}

TEST_F(AnalyticsServiceTest, EventsBeforeInitialisationAreWrittenOnceItComesInOrder) {
    AnalyticsService analytics(folder, clock);
    analytics.progressionEvent(Status::Start, "Splash");
    // Holding an event must not create the file.
    EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl"));
    analytics.initialise();
    analytics.progressionEvent(Status::Start, "Main Menu");
    // The service is still alive here, so shutdown is what makes the file complete before it is
    // read.
    analytics.shutdown();
    const auto events = writtenEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "Splash");
    EXPECT_EQ(events[1]["name"], "Main Menu");
}

// The message comes when the service is destroyed with events still held, so the log is checked
// after the scope. The count is put into a fixed wording, hence "1 events".
TEST_F(AnalyticsServiceTest, AServiceNeverInitialisedWritesNothingAndSaysSo) {
    {
        AnalyticsService analytics(folder, clock);
        analytics.progressionEvent(Status::Start, "Splash");
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl"));
    EXPECT_EQ(Log::countContaining("1 events were not sent: the service was never initialised"), 1u);
}

TEST_F(AnalyticsServiceTest, BadNamesAreRefusedOrRepairedWithoutStopping) {
    AnalyticsService analytics(folder, clock);
    analytics.initialise();
    analytics.progressionEvent(Status::Start, "");
    analytics.progressionEvent(Status::Start, "Level \xff\xfe");
    analytics.shutdown();
    EXPECT_EQ(Log::countContaining("refused a Start progression event without a name"), 1u);
    const auto events = writtenEvents();
    ASSERT_EQ(events.size(), 1u);
    // Neither 0xFF nor 0xFE can occur in UTF-8. Each is replaced by U+FFFD, whose bytes are EF BF
    // BD, so two bad bytes give two replacement characters and the line stays valid JSON.
    EXPECT_EQ(events[0]["name"], "Level \xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(AnalyticsServiceTest, AnUnwritableFolderIsReportedAndTheGameGoesOn) {
    std::filesystem::create_directories(folder);
    // A regular file in place of the folder makes opening fail on any platform, whatever the
    // user's permissions.
    std::ofstream(folder / "not-a-folder") << "a file where the data folder should be";
    AnalyticsService analytics(folder / "not-a-folder", clock);
    analytics.initialise();
    analytics.progressionEvent(Status::Start, "Splash");
    analytics.shutdown();
    EXPECT_EQ(analytics.count("Splash"), 1u);
    // The failure is logged once, and the event still counts.
    EXPECT_EQ(Log::countContaining("analytics: cannot open"), 1u);
}

// Without threads (the browser) each line is in the file as soon as its event is sent, held
// events included, so that a page closed at any moment has lost nothing it was told; an
// unwritable folder is still one line.
TEST_F(AnalyticsServiceTest, WithoutThreadsEachLineIsWrittenAsItIsSent) {
    // Puts the process-wide setting back even when an ASSERT leaves the test early. The old value
    // is read by the member initialiser, before the constructor body changes it. Being declared
    // first, the guard is destroyed last, after the services below.
    struct ThreadsOff {
        const bool before = Concurrency::threadsAllowed(); // the wasm build has none at all
        ThreadsOff() { Concurrency::setThreadsAllowed(false); }
        ~ThreadsOff() { Concurrency::setThreadsAllowed(before); }
    } threadsOff;
    {
        AnalyticsService analytics(folder, clock);
        analytics.progressionEvent(Status::Start, "Splash");
        analytics.initialise();
        // The held event is written by initialise itself, with no shutdown needed.
        ASSERT_EQ(writtenEvents().size(), 1u);
        analytics.progressionEvent(Status::Complete, "Splash");
        const auto events = writtenEvents();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[1]["status"], "Complete");
        analytics.shutdown();
        analytics.progressionEvent(Status::Start, "After Shutdown");
        // An event sent after shutdown adds no line.
        EXPECT_EQ(writtenEvents().size(), 2u);
    }
    std::ofstream(folder / "not-a-folder") << "a file where the data folder should be";
    AnalyticsService unwritable(folder / "not-a-folder", clock);
    unwritable.initialise();
    unwritable.progressionEvent(Status::Start, "Splash");
    unwritable.progressionEvent(Status::Start, "Main Menu");
    EXPECT_EQ(unwritable.count("Splash"), 1u);
    // Two events went to the unwritable folder, yet the failure is reported once and not per
    // event.
    EXPECT_EQ(Log::countContaining("analytics: cannot open"), 1u);
}
