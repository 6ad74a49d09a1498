#include "StoreFolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <variant>

using rd::PreferenceStore;

// A child process runs the engine's frame loop, writing a batch of values every frame, and reports
// each batch only after its frame's commit; the parent kills it at random moments. Whatever was reported must
// be in the store when it opens again.
namespace {

// Every value names the batch that wrote it, so the parent can tell an old value from a newer one.
struct Write {
    std::string key;
    PreferenceStore::Value value;
};

std::vector<Write> batchWrites(std::uint32_t batch) {
    const std::string tag = std::to_string(batch);
    std::vector<Write> writes{
        {"Coins", static_cast<int>(batch)},
        {"TPrice" + std::to_string(batch % 7), static_cast<int>(batch)},
        {"volume" + std::to_string(batch % 5), static_cast<float>(batch)},
        {"name" + std::to_string(batch % 11), tag + ":" + std::string(batch % 300, 'n')},
    };
    // A key that changes kind from batch to batch.
    if (batch % 2 == 0)
        writes.push_back({"mixed", static_cast<int>(batch)});
    else
        writes.push_back({"mixed", tag + ":odd"});
    return writes;
}

// Which batch wrote a stored value.
std::uint32_t batchOf(const PreferenceStore::Value& value) {
    if (const int* i = std::get_if<int>(&value)) return static_cast<std::uint32_t>(*i);
    if (const float* f = std::get_if<float>(&value)) return static_cast<std::uint32_t>(*f);
    const std::string& s = std::get<std::string>(value);
    return static_cast<std::uint32_t>(std::stoul(s.substr(0, s.find(':'))));
}

// Writes one batch a frame from its update, as the game's components write the store; the
// engine commits the frame's writes at the end of the frame.
class FrameWriter : public rd::Component {
public:
    std::uint32_t batch = 0;
    void update() override {
        ++batch;
        auto& store = PreferenceStore::current();
        for (const auto& write : batchWrites(batch))
            store.set(write.key, write.value);
    }
};

// The game's frame loop over a real store in `folder`: each frame that returns with nothing
// pending has committed its batch, which is then reported.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& folder, std::uint32_t firstBatch,
                                   int reportFd) {
    rd::Log::setEcho(false);
    rd::EngineOptions options;
    options.assetsDir = RAILDRIVE_TEST_FIXTURES;
    options.dataDir = folder;
    rd::Engine engine(options);
    std::string error;
    if (!engine.prefs().isPersistent()) _exit(3);
    if (!engine.start("Empty", error)) _exit(6);
    auto* writer = rd::GameObject::create("Writer").addComponent<FrameWriter>();
    writer->batch = firstBatch - 1;
    for (;;) {
        engine.frame(1.0 / 60.0);
        if (engine.prefs().pendingWriteCount() != 0) _exit(4);
        const std::uint32_t batch = writer->batch;
        if (write(reportFd, &batch, sizeof batch) != sizeof batch) _exit(5);
    }
}

// Reads one reported batch number; false at the end of the pipe.
bool readReport(int fd, std::uint32_t& batch) {
    std::size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&batch);
    while (got < sizeof batch) {
        const ssize_t n = read(fd, bytes + got, sizeof batch - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// The batch whose value each key must hold at least.
using Expected = std::map<std::string, std::uint32_t>;

void applyBatch(Expected& expected, std::uint32_t batch) {
    for (const auto& write : batchWrites(batch))
        expected[write.key] = batch;
}

} // namespace

TEST(PreferenceStoreKill, EveryReportedCommitSurvivesSigkill) {
    rd::Log::setEcho(false);
    rd::Log::clearHistory();
    StoreFolder folder;
    std::mt19937 random(20261223);
    Expected expected;
    std::uint32_t lastReported = 0;
    int unreportedCommits = 0;

    // 60 rounds in the suite; RAILDRIVE_KILL_ROUNDS=200 (or more) for the long run by hand:
    //   RAILDRIVE_KILL_ROUNDS=200 build/test/tests/raildrive_tests --gtest_filter='PreferenceStoreKill.*'
    // Each reopening runs SQLite's integrity check ("PRAGMA integrity_check") before it reads a row,
    // and a store that fails it is reported and set aside, which the checks below refuse.
    const char* roundsText = std::getenv("RAILDRIVE_KILL_ROUNDS");
    const int rounds = roundsText ? std::max(1, std::atoi(roundsText)) : 60;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const std::uint32_t firstBatch = lastReported + 1;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            writeUntilKilled(folder.path(), firstBatch, pipeFds[1]);
        }
        close(pipeFds[1]);

        // Kill after a random number of reports, and then after a random short while, so that
        // kills land before, inside and between transactions.
        const int reportsBeforeKill = std::uniform_int_distribution<int>(0, 30)(random);
        std::uint32_t batch = 0;
        for (int i = 0; i < reportsBeforeKill && readReport(pipeFds[0], batch); ++i) {
            applyBatch(expected, batch);
            lastReported = batch;
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 2000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer stopped by itself with status " << WEXITSTATUS(status);
        while (readReport(pipeFds[0], batch)) {
            applyBatch(expected, batch);
            lastReported = batch;
        }
        close(pipeFds[0]);

        auto store = PreferenceStore::open(folder.store());
        ASSERT_TRUE(store->isPersistent());
        ASSERT_EQ(rd::Log::lines().size(), 0u) << rd::Log::lines().front();
        std::map<std::string, PreferenceStore::Value> stored;
        bool unreportedFound = false;
        for (auto& entry : store->entries())
            stored.emplace(entry.key, entry.value);
        for (const auto& [key, atLeast] : expected) {
            ASSERT_TRUE(stored.contains(key)) << key;
            const PreferenceStore::Value& value = stored.at(key);
            const std::uint32_t writer = batchOf(value);
            // The batch after the last report may have been committed just before the kill.
            ASSERT_GE(writer, atLeast) << key;
            ASSERT_LE(writer, lastReported + 1) << key;
            if (writer == lastReported + 1) unreportedFound = true;
            bool matches = false;
            for (const auto& write : batchWrites(writer))
                if (write.key == key) matches = write.value == value;
            ASSERT_TRUE(matches) << key << " holds a value that batch " << writer << " did not write";
        }
        if (unreportedFound) {
            // The frame committed but was killed before its report: it counts as written.
            ++unreportedCommits;
            applyBatch(expected, ++lastReported);
        }
    }
    EXPECT_TRUE(folder.setAsideNames().empty());
    rd::Log::setEcho(true);
    if (roundsText)
        std::cout << rounds << " rounds killed; " << lastReported << " frames committed and reported, "
                  << unreportedCommits << " more committed in the moment before a kill\n";
}
