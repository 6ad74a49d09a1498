/*
 * Checks how a preference store opens and commits when its file is damaged, held by another open
 * store, short of room, or filled with rows it cannot use. Tests put bytes or a fixture database
 * at the store's path, open the store, then judge it by the values it returns, the files set aside
 * and the lines in the log. The log is shared by the whole process, so its history is cleared
 * before the step whose lines are counted. An open store holds its file, so a test ends one
 * store's life before it expects the next open to succeed with the same path.
 */
#include "StoreFolder.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <sys/resource.h>
#include <thread>

using rd::PreferenceStore;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Every test starts with an empty log history and its own folder. Echo is switched off because
// these tests provoke error lines on purpose, and TearDown switches it back on for the tests that
// follow.
class PreferenceStoreRecovery : public ::testing::Test {
protected:
    void SetUp() override {
        rd::Log::setEcho(false);
        rd::Log::clearHistory();
    }
    void TearDown() override { rd::Log::setEcho(true); }

    // Searching for the key with its quotes keeps a short key such as Far from matching inside a
    // longer word.
    static std::string quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

    std::size_t errorLinesNaming(const fs::path& file) { return rd::Log::countContaining(file.string()); }

    StoreFolder folder;
};

// A real store of several pages, closed cleanly so that everything is in the main file.
void writeGoodStore(const fs::path& file) {
    auto store = PreferenceStore::open(file);
    // 400 values of 100 characters make at least 40,000 bytes, so cutting the file in half or
    // overwriting bytes 4096 to 8191 hits stored content. The letters cycle, so key-27 holds a run
    // of 'b'.
    for (int i = 0; i < 400; ++i)
        store->setString("key-" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
    store->setInt("Coins", 500);
}

// The store inside writeGoodStore is destroyed before that call returns, so the bytes read here
// are those of a closed file.
std::string goodStoreBytes(const StoreFolder& scratch) {
    const auto file = scratch.path() / "good.db";
    writeGoodStore(file);
    return StoreFolder::bytesOf(file);
}

struct DamageCase {
    // Names the case in the failure trace.
    const char* what;
    std::function<std::string(const std::string& goodStore)> damage;
};

const DamageCase kDamageCases[] = {
    {"garbage bytes", [](const std::string&) { return std::string("this is not a store at all\n", 27); }},
    {"zero bytes of a whole page", [](const std::string&) { return std::string(4096, '\0'); }},
    {"a database cut in half", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
    {"a database cut inside its first page", [](const std::string& good) { return good.substr(0, 1000); }},
    {"a database with a page overwritten",
     [](const std::string& good) {
         std::string bytes = good;
         // Leaves the first 4096 bytes, and with them SQLite's file header, intact, so the header
         // alone does not give the damage away. The cast keeps the low eight bits of i * 7: offset
         // 4096 gives 0 and offset 4097 gives 7.
         for (std::size_t i = 4096; i < 8192 && i < bytes.size(); ++i)
             bytes[i] = static_cast<char>(i * 7);
         return bytes;
     }},
};

} // namespace

TEST_F(PreferenceStoreRecovery, DamagedFileIsSetAsideUnchangedAndAFreshStoreStarts) {
    StoreFolder scratch;
    const std::string good = goodStoreBytes(scratch);
    const std::regex asideName(R"(preferences\.db\.damaged-\d{8}-\d{6})");
    for (const auto& c : kDamageCases) {
        SCOPED_TRACE(c.what);
        StoreFolder local;
        const std::string damaged = c.damage(good);
        StoreFolder::writeBytes(local.store(), damaged);
        // From here on the history holds only what this case's open reports.
        rd::Log::clearHistory();

        auto store = PreferenceStore::open(local.store());

        EXPECT_TRUE(store->isPersistent());
        EXPECT_TRUE(store->entries().empty());
        EXPECT_EQ(rd::Log::countContaining("is damaged"), 1u);
        // Together with the counts around it, this shows that a single line both reports the
        // damage and names the file set aside.
        EXPECT_EQ(rd::Log::lines().size(), 1u);
        const auto aside = local.setAsideNames();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(std::regex_match(aside[0], asideName)) << aside[0];
        EXPECT_EQ(rd::Log::countContaining((local.path() / aside[0]).string()), 1u);
        EXPECT_EQ(StoreFolder::bytesOf(local.path() / aside[0]), damaged);

        store->setInt("Coins", 500);
        // Closing must come before the reopening below, as the store still holds its file. No
        // commit is called, so the reopening also shows that closing saves pending writes.
        store.reset();
        EXPECT_EQ(PreferenceStore::open(local.store())->getInt("Coins"), 500);
    }
}

TEST_F(PreferenceStoreRecovery, SecondDamagedFileGetsItsOwnName) {
    StoreFolder::writeBytes(folder.store(), "first broken store");
    // The temporary store is destroyed at the end of this statement, which saves Coins and
    // releases the file before the next line overwrites it.
    PreferenceStore::open(folder.store())->setInt("Coins", 1);
    StoreFolder::writeBytes(folder.store(), "second broken store");
    PreferenceStore::open(folder.store());

    const auto aside = folder.setAsideNames();
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents{StoreFolder::bytesOf(folder.path() / aside[0]),
                                      StoreFolder::bytesOf(folder.path() / aside[1])};
    // Sorting the contents makes the comparison independent of which name was listed first.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first broken store", "second broken store"}));
}

TEST_F(PreferenceStoreRecovery, LogOfADamagedStoreTravelsWithIt) {
    StoreFolder::writeBytes(folder.store(), "broken main file");
    StoreFolder::writeBytes(fs::path(folder.store().string() + "-wal"), "its log");

    PreferenceStore::open(folder.store())->setInt("Coins", 500);

    const auto aside = folder.setAsideNames();
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_EQ(StoreFolder::bytesOf(folder.path() / aside[0]), "broken main file");
    // SQLite finds a write-ahead log by the database's name plus "-wal", so the pair stays usable
    // only if both get the same new base name.
    EXPECT_EQ(aside[1], aside[0] + "-wal");
    EXPECT_EQ(StoreFolder::bytesOf(folder.path() / aside[1]), "its log");
    EXPECT_EQ(PreferenceStore::open(folder.store())->getInt("Coins"), 500);
}

TEST_F(PreferenceStoreRecovery, GoodStoreIsNeverSetAside) {
    writeGoodStore(folder.store());
    for (int run = 0; run < 3; ++run) {
        auto store = PreferenceStore::open(folder.store());
        // Each run reads what the previous one saved on closing: 500, then 501, then 502.
        EXPECT_EQ(store->getInt("Coins"), 500 + run);
        store->setInt("Coins", 501 + run);
    }
    EXPECT_TRUE(folder.setAsideNames().empty());
    EXPECT_EQ(rd::Log::lines().size(), 0u);
}

TEST_F(PreferenceStoreRecovery, StoreHeldByAnotherCopyIsLeftAlone) {
    auto running = PreferenceStore::open(folder.store());
    running->setInt("Coins", 500);
    ASSERT_TRUE(running->commit());

    // The short wait runs out while the first store is still open, so this one falls back to
    // values in memory.
    auto second = PreferenceStore::open(folder.store(), 20ms);
    EXPECT_FALSE(second->isPersistent());
    EXPECT_EQ(second->getInt("Coins"), 500) << "the second copy plays with the saved values";
    EXPECT_EQ(rd::Log::countContaining("in use by another copy of the game"), 1u);
    EXPECT_EQ(errorLinesNaming(folder.store()), 1u);
    second->setInt("Coins", 99999);
    // The second copy closes while the first is still open, so the commit below shows that this
    // did not disturb the first copy's hold.
    second.reset();

    running->setInt("Coins", 600);
    EXPECT_TRUE(running->commit()) << "the first copy keeps its store";
    running.reset();
    EXPECT_TRUE(folder.setAsideNames().empty());
    EXPECT_EQ(PreferenceStore::open(folder.store())->getInt("Coins"), 600);
}

TEST_F(PreferenceStoreRecovery, StoreReleasedWhileWaitingOpensNormally) {
    auto running = PreferenceStore::open(folder.store());
    running->setInt("Coins", 500);
    ASSERT_TRUE(running->commit());
    // The release comes after about 100 ms, well inside the 10 s wait. The thread resets the
    // captured pointer, so this test must not touch it until the join.
    std::thread quitting([&] {
        std::this_thread::sleep_for(100ms);
        running.reset();
    });
    auto next = PreferenceStore::open(folder.store(), 10s);
    quitting.join();
    EXPECT_TRUE(next->isPersistent());
    EXPECT_EQ(next->getInt("Coins"), 500);
    EXPECT_EQ(rd::Log::lines().size(), 0u);
}

// Disk full is played by a file size limit in a child process, so the test's own files are safe.
std::string commitOnAFullDisk(const fs::path& file) {
    // By default this signal ends the process when a write passes the size limit. Ignored, it lets
    // the write fail with an error that commit can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rd::Log::setEcho(false);
    auto store = PreferenceStore::open(file);
    store->setInt("Coins", 500);
    if (!store->commit()) return "the first commit failed";

    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t unlimited = limit.rlim_cur;
    // Files cannot grow past the store's present size, which leaves no room for the 50,000
    // character value. Only the soft limit changes, so it can be raised again later.
    limit.rlim_cur = static_cast<rlim_t>(fs::file_size(file));
    setrlimit(RLIMIT_FSIZE, &limit);

    rd::Log::clearHistory();
    const std::string name(50000, 'n');
    store->setString("name", name);
    store->setInt("Coins", 600);
    if (store->commit()) return "a commit on a full disk succeeded";
    if (store->commit()) return "the retry on a full disk succeeded";
    if (store->pendingWriteCount() != 2) return "the failed writes are not pending";
    if (store->getString("name") != name || store->getInt("Coins") != 600)
        return "reads lost the failed writes";
    // Two commits have failed by now, yet one line is expected: a retry must not repeat the error.
    // The 2 counts the keys name and Coins.
    if (rd::Log::countContaining("cannot save 2 changed keys") != 1) return "not exactly one error line";
    if (rd::Log::countContaining(file.string()) != 1) return "the error line does not name the file";

    limit.rlim_cur = unlimited;
    setrlimit(RLIMIT_FSIZE, &limit);
    if (!store->commit()) return "the commit after space came back failed";
    if (store->pendingWriteCount() != 0) return "writes still pending after a good commit";
    store.reset();
    auto reopened = PreferenceStore::open(file);
    if (reopened->getString("name") != name || reopened->getInt("Coins") != 600)
        return "values lost on reopening";
    // An empty result means success; every other return names the step that failed.
    return {};
}

TEST_F(PreferenceStoreRecovery, FailedCommitKeepsItsWritesForTheNextOne) {
    // The size limit and the ignored signal apply to a whole process, so they are confined to the
    // child that EXPECT_EXIT runs. The empty pattern accepts whatever the child prints, and the
    // exit code alone decides.
    EXPECT_EXIT(
        {
            const std::string problem = commitOnAFullDisk(folder.store());
            std::fprintf(stderr, "%s\n", problem.c_str());
            std::_Exit(problem.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

namespace {
// Tests open a copy because opening can rename the file and writing changes it, while the fixture
// must stay the same for later runs.
fs::path copyFixture(const char* name, const fs::path& to) {
    StoreFolder::writeBytes(to, StoreFolder::bytesOf(fs::path(RAILDRIVE_TEST_FIXTURES) / "prefs" / name));
    return to;
}
} // namespace

TEST_F(PreferenceStoreRecovery, RowsOfNoKnownShapeAreSkippedAndTheRestLoads) {
    const auto file = copyFixture("odd-rows.db", folder.store());
    {
        auto store = PreferenceStore::open(file);
        ASSERT_TRUE(store->isPersistent());
        EXPECT_EQ(store->getInt("Coins"), 500);
        EXPECT_EQ(store->getString("name"), "Ana");
        EXPECT_EQ(store->getFloat("MusicVolume"), 0.5f);
        EXPECT_EQ(store->getFloat("SoundVolume"), 1.0f);
        EXPECT_EQ(store->getString("\xff"
                                   "Key"),
                  "\xc3(")
            << "text that is not UTF-8 loads as it is";
        // Numbers the game cannot use: NaN (kept as NULL), too large for a float, infinite.
        for (const char* skipped :
             {"MaxDistance", "CurrentLevel", "avatar", "SkipFirst", "Senstivity", "Far", "Endless"}) {
            EXPECT_FALSE(store->hasKey(skipped)) << skipped;
            EXPECT_EQ(rd::Log::countContaining(quoted(skipped)), 1u) << skipped;
        }
        EXPECT_EQ(errorLinesNaming(file), 7u);
        store->setInt("MaxDistance", 1200);
    }
    rd::Log::clearHistory();
    EXPECT_EQ(PreferenceStore::open(file)->getInt("MaxDistance"), 1200);
    // MaxDistance now loads, so 7 lines become 6. The other odd rows are still in the file and are
    // reported again at each open.
    EXPECT_EQ(errorLinesNaming(file), 6u) << "a new write replaces the odd row";
    EXPECT_TRUE(folder.setAsideNames().empty());
}

TEST_F(PreferenceStoreRecovery, DatabaseOfAnotherLayoutIsSetAside) {
    const auto file = copyFixture("other-layout.db", folder.store());
    // Read before opening, since the open moves this file to another name.
    const std::string before = StoreFolder::bytesOf(file);

    auto store = PreferenceStore::open(file);

    EXPECT_TRUE(store->isPersistent());
    EXPECT_TRUE(store->entries().empty());
    const auto aside = folder.setAsideNames();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(StoreFolder::bytesOf(folder.path() / aside[0]), before);
    EXPECT_EQ(rd::Log::countContaining("is damaged"), 1u);
}
