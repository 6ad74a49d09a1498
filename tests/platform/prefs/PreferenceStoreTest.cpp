/*
 * Checks that a preference store gives back what was written to it: by kind, with defaults and
 * fallbacks, before a commit, after reopening, and without a file. One table of writes runs
 * against in-memory stores and then against files, and both must read the same. Other tests count
 * pending writes to see which calls cost one, or exercise closing, flushing, unusable paths and
 * the process-wide current store. The fixture supplies a scratch folder and an empty log history.
 * Where a test reopens a file, the first store has gone out of scope by then, so the values must
 * come from disk.
 */
#include "platform/prefs/PreferenceStore.h"

#include "StoreFolder.h"
#include "platform/core/Log.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using rd::PreferenceStore;
using Kind = PreferenceStore::Kind;

namespace {

// What each getter returns for one key, with the built-in default and with a caller's fallback.
struct Reads {
    int intValue, intWithFallback;
    float floatValue, floatWithFallback;
    std::string stringValue, stringWithFallback;
    bool present;
};

// The fallbacks 7, 2.5 and "fallback" differ from the built-in 0, 0 and "", so the paired reads
// tell a missing value from a stored default. The table below repeats these literals and must
// change with them. The result is filled by position, so the order here must follow the fields of
// Reads.
Reads readBack(const PreferenceStore& store, std::string_view key) {
    return {store.getInt(key),         store.getInt(key, 7), store.getFloat(key),
            store.getFloat(key, 2.5f), store.getString(key), store.getString(key, "fallback"),
            store.hasKey(key)};
}

// The write function has to use the key "k", because that is the key the test reads back.
struct KindCase {
    const char* what;
    std::function<void(PreferenceStore&)> write;
    Reads expected;
};

// The case name is also used as a file name in the second half of the test, so it must be unique
// and legal in a path. Two cases with one name would share a file, and the later would start from
// the earlier one's value.
const KindCase kKindCases[] = {
    {"never written", [](PreferenceStore&) {}, {0, 7, 0.0f, 2.5f, "", "fallback", false}},
    {"int", [](PreferenceStore& s) { s.setInt("k", 500); }, {500, 500, 0.0f, 2.5f, "", "fallback", true}},
    {"int equal to the default",
     [](PreferenceStore& s) { s.setInt("k", 0); },
     {0, 0, 0.0f, 2.5f, "", "fallback", true}},
    {"smallest int",
     [](PreferenceStore& s) { s.setInt("k", std::numeric_limits<int>::min()); },
     {std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), 0.0f, 2.5f, "", "fallback", true}},
    {"largest int",
     [](PreferenceStore& s) { s.setInt("k", std::numeric_limits<int>::max()); },
     {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 0.0f, 2.5f, "", "fallback", true}},
    {"float", [](PreferenceStore& s) { s.setFloat("k", 0.2f); }, {0, 7, 0.2f, 0.2f, "", "fallback", true}},
    {"string",
     [](PreferenceStore& s) { s.setString("k", "Player3245"); },
     {0, 7, 0.0f, 2.5f, "Player3245", "Player3245", true}},
    {"empty string", [](PreferenceStore& s) { s.setString("k", ""); }, {0, 7, 0.0f, 2.5f, "", "", true}},
    {"int replaced by a string",
     [](PreferenceStore& s) {
         // The last write decides the kind, and text that looks like a number is not converted:
         // after "3", getInt gives 0, or 7 with the fallback.
         s.setInt("k", 3);
         s.setString("k", "3");
     },
     {0, 7, 0.0f, 2.5f, "3", "3", true}},
    {"string replaced by a float",
     [](PreferenceStore& s) {
         s.setString("k", "loud");
         s.setFloat("k", 1.0f);
     },
     {0, 7, 1.0f, 1.0f, "", "fallback", true}},
    {"float replaced by an int",
     [](PreferenceStore& s) {
         // An int is not converted to a float either: after setInt with 1, getFloat gives 0, or
         // the fallback 2.5, and neither 1 nor the earlier 1.5.
         s.setFloat("k", 1.5f);
         s.setInt("k", 1);
     },
     {1, 1, 0.0f, 2.5f, "", "fallback", true}},
};

void expectReads(const Reads& actual, const Reads& expected, const char* what) {
    SCOPED_TRACE(what);
    // EXPECT rather than ASSERT lets one run report every field that differs. Floats are compared
    // exactly, since a stored value must come back bit for bit or at least equal.
    EXPECT_EQ(actual.intValue, expected.intValue);
    EXPECT_EQ(actual.intWithFallback, expected.intWithFallback);
    EXPECT_EQ(actual.floatValue, expected.floatValue);
    EXPECT_EQ(actual.floatWithFallback, expected.floatWithFallback);
    EXPECT_EQ(actual.stringValue, expected.stringValue);
    EXPECT_EQ(actual.stringWithFallback, expected.stringWithFallback);
    EXPECT_EQ(actual.present, expected.present);
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        rd::Log::setEcho(false);
        // The history is shared by the whole process, so messages left by an earlier test would
        // upset the counts taken here.
        rd::Log::clearHistory();
    }
    void TearDown() override { rd::Log::setEcho(true); }

    // Each test gets a new fixture and so a new folder. Stores local to a test body are closed
    // before this member is destroyed and the folder removed.
    StoreFolder folder;
};

} // namespace

TEST_F(PreferenceStoreTest, KindsAndDefaultsReadTheSameAtOnceAndAfterReopening) {
    for (const auto& c : kKindCases) {
        auto store = PreferenceStore::inMemory();
        c.write(*store);
        expectReads(readBack(*store, "k"), c.expected, c.what);
    }
    for (const auto& c : kKindCases) {
        const auto file = folder.path() / (std::string(c.what) + ".db");
        {
            auto store = PreferenceStore::open(file);
            c.write(*store);
            ASSERT_TRUE(store->commit());
        }
        auto reopened = PreferenceStore::open(file);
        // Without this check a failed open could go unnoticed in the "never written" case, because
        // an empty in-memory store gives the same reads.
        ASSERT_TRUE(reopened->isPersistent());
        expectReads(readBack(*reopened, "k"), c.expected, c.what);
    }
    EXPECT_EQ(rd::Log::countContaining("preference store"), 0u);
}

TEST_F(PreferenceStoreTest, OnlyAChangeOfValueOrKindCostsAWrite) {
    // NaN is unequal even to itself, so a plain comparison would see a change at every write. The
    // store is expected to refuse it and leave nothing pending.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::function<void(PreferenceStore&)> before, after;
        std::size_t pending;
    };
    // The cases share one file, and closing a store commits, so their order matters. "SkipFirst"
    // must not be written by an earlier case, or storing 0 would no longer be a change. Minus zero
    // equals zero under ==, yet replacing one with the other has to count as a write.
    const Case cases[] = {
        {"same int", [](auto& s) { s.setInt("Coins", 500); }, [](auto& s) { s.setInt("Coins", 500); }, 0},
        {"other int", [](auto& s) { s.setInt("Coins", 500); }, [](auto& s) { s.setInt("Coins", 600); }, 1},
        {"same float", [](auto& s) { s.setFloat("MusicVolume", 0.5f); },
         [](auto& s) { s.setFloat("MusicVolume", 0.5f); }, 0},
        {"a NaN, refused", [](auto&) {}, [&](auto& s) { s.setFloat("v", nan); }, 0},
        {"zero after minus zero", [](auto& s) { s.setFloat("v", -0.0f); },
         [](auto& s) { s.setFloat("v", 0.0f); }, 1},
        {"same string", [](auto& s) { s.setString("name", "Ana"); },
         [](auto& s) { s.setString("name", "Ana"); }, 0},
        {"same number as another kind", [](auto& s) { s.setInt("v", 1); },
         [](auto& s) { s.setFloat("v", 1.0f); }, 1},
        {"default value of a missing key", [](auto&) {}, [](auto& s) { s.setInt("SkipFirst", 0); }, 1},
        {"three writes to one key", [](auto&) {},
         [](auto& s) {
             // Pending writes are counted by key, not by call: three values for "Coins" leave one
             // write. The last value, 3, differs from the 600 that "other int" left in the file.
             s.setInt("Coins", 1);
             s.setInt("Coins", 2);
             s.setInt("Coins", 3);
         },
         1},
        {"two keys", [](auto&) {},
         [](auto& s) {
             s.setFloat("SoundVolume", 1.0f);
             s.setFloat("MusicVolume", 1.0f);
         },
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto store = PreferenceStore::open(folder.store());
        c.before(*store);
        // Committing first sets the baseline, so the count below comes from the second function
        // alone. Cases with an empty first function also show that a commit with nothing pending
        // succeeds.
        ASSERT_TRUE(store->commit());
        ASSERT_EQ(store->pendingWriteCount(), 0u);
        c.after(*store);
        EXPECT_EQ(store->pendingWriteCount(), c.pending);
    }
}

TEST_F(PreferenceStoreTest, SettingsPanelRewritingItsVolumesEveryFrameCostsNothing) {
    auto store = PreferenceStore::open(folder.store());
    store->setFloat("SoundVolume", 0.8f);
    store->setFloat("MusicVolume", 0.3f);
    ASSERT_TRUE(store->commit());
    for (int frame = 0; frame < 100; ++frame) {
        store->setFloat("SoundVolume", 0.8f);
        store->setFloat("MusicVolume", 0.3f);
        // Checking inside the loop names the first frame that costs a write.
        ASSERT_EQ(store->pendingWriteCount(), 0u) << "frame " << frame;
    }
}

TEST_F(PreferenceStoreTest, WritesAreVisibleBeforeTheyAreCommitted) {
    auto store = PreferenceStore::open(folder.store());
    store->setInt("CurrentLevel", 2);
    EXPECT_EQ(store->getInt("CurrentLevel"), 2);
    EXPECT_EQ(store->pendingWriteCount(), 1u);
    EXPECT_TRUE(store->commit());
    EXPECT_EQ(store->pendingWriteCount(), 0u);
    EXPECT_EQ(store->getInt("CurrentLevel"), 2);
}

TEST_F(PreferenceStoreTest, AwkwardKeysAndValuesSurviveReopening) {
    // The length is given because construction from a plain literal would stop at the NUL and
    // leave just "a".
    const std::string nulInside("a\0b", 3);
    // This key would break out of an SQL statement built by pasting the text in, so it must be
    // handled as data.
    const std::string quoteKey = "x'); DROP TABLE preferences; --";
    const std::string longText(200000, 'z');
    // The smallest positive float is lost if a value is rounded or flushed to zero on its way to
    // the file and back.
    const float tiny = std::numeric_limits<float>::denorm_min();
    {
        // There is no commit in this block, so the values reach the file through the closing of
        // the store.
        auto store = PreferenceStore::open(folder.store());
        store->setString("", "empty key");
        store->setString(quoteKey, "\"quoted\" 'value'");
        store->setString(nulInside, nulInside);
        store->setString("name", "Zo\xc3\xab \xe2\x82\xac");
        store->setString("\xff\xfe not text", "\xc3(");
        store->setString("long", longText);
        store->setFloat("tiny", tiny);
        store->setFloat("minus zero", -0.0f);
        store->setInt("TPrice10", -1);
    }
    auto store = PreferenceStore::open(folder.store());
    ASSERT_TRUE(store->isPersistent());
    EXPECT_EQ(store->getString(""), "empty key");
    EXPECT_EQ(store->getString(quoteKey), "\"quoted\" 'value'");
    EXPECT_EQ(store->getString(nulInside), nulInside);
    EXPECT_FALSE(store->hasKey("a")) << "a key must not end at a NUL byte";
    EXPECT_EQ(store->getString("name"), "Zo\xc3\xab \xe2\x82\xac");
    EXPECT_EQ(store->getString("\xff\xfe not text"), "\xc3(");
    EXPECT_EQ(store->getString("long"), longText);
    EXPECT_EQ(store->getFloat("tiny"), tiny);
    // Minus zero equals zero, so EXPECT_EQ would pass even if the sign had been lost.
    EXPECT_TRUE(std::signbit(store->getFloat("minus zero")));
    EXPECT_EQ(store->getInt("TPrice10"), -1);
    // Nine distinct keys were written. A lower count would mean that two of them had been merged
    // or one dropped.
    EXPECT_EQ(store->entries().size(), 9u);
    EXPECT_EQ(rd::Log::countContaining("preference store"), 0u);
}

TEST_F(PreferenceStoreTest, EntriesAreSortedByKeyWithTheirKinds) {
    auto store = PreferenceStore::inMemory();
    store->setInt("TPrice2", 0);
    store->setString("name", "Ana");
    store->setInt("TPrice10", 0);
    store->setFloat("MusicVolume", 1.0f);
    store->setInt("Coins", 500);
    // Keys are ordered by character, not by number or alphabet: "TPrice10" precedes "TPrice2"
    // because '1' is less than '2', and "name" comes last because capitals sort before small
    // letters.
    const std::vector<PreferenceStore::Entry> expected{
        {"Coins", Kind::Int, 500}, {"MusicVolume", Kind::Float, 1.0f},         {"TPrice10", Kind::Int, 0},
        {"TPrice2", Kind::Int, 0}, {"name", Kind::String, std::string("Ana")},
    };
    EXPECT_EQ(store->entries(), expected);
    EXPECT_EQ(store->kindOf("MusicVolume"), Kind::Float);
    EXPECT_EQ(store->kindOf("absent"), std::nullopt);
}

TEST_F(PreferenceStoreTest, ClosingCommitsWhatIsPending) {
    {
        auto store = PreferenceStore::open(folder.store());
        store->setInt("UnlockedLevels", 7);
        // One write still pending shows that the value had not been committed before the store
        // closed.
        ASSERT_EQ(store->pendingWriteCount(), 1u);
    }
    EXPECT_EQ(PreferenceStore::open(folder.store())->getInt("UnlockedLevels"), 7);
}

TEST_F(PreferenceStoreTest, FlushPutsTheValuesIntoTheMainFile) {
    auto store = PreferenceStore::open(folder.store());
    store->setFloat("Senstivity", 0.75f);
    // The store stays open until the end of the test, so the copy below can owe its value to this
    // flush and not to closing.
    store->flush();
    EXPECT_EQ(store->pendingWriteCount(), 0u);
    // The main file alone, without its write-ahead log, must already hold the value.
    const auto copy = folder.path() / "copy.db";
    StoreFolder::writeBytes(copy, StoreFolder::bytesOf(folder.store()));
    EXPECT_EQ(PreferenceStore::open(copy)->getFloat("Senstivity"), 0.75f);
}

TEST_F(PreferenceStoreTest, OpenMakesTheMissingFolders) {
    const auto file = folder.path() / "data" / "profile" / "preferences.db";
    {
        auto store = PreferenceStore::open(file);
        EXPECT_TRUE(store->isPersistent());
        EXPECT_EQ(store->file(), file);
        store->setString("name", "Ana");
    }
    EXPECT_EQ(PreferenceStore::open(file)->getString("name"), "Ana");
}

TEST_F(PreferenceStoreTest, InMemoryStoreKeepsValuesAndHasNoFile) {
    auto store = PreferenceStore::inMemory();
    store->setInt("Coins", 500);
    EXPECT_EQ(store->pendingWriteCount(), 1u);
    EXPECT_TRUE(store->commit());
    EXPECT_EQ(store->pendingWriteCount(), 0u);
    EXPECT_EQ(store->getInt("Coins"), 500);
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(store->file().empty());
}

TEST_F(PreferenceStoreTest, CurrentFallsBackToAProcessWideStore) {
    PreferenceStore& fallback = PreferenceStore::current();
    EXPECT_FALSE(fallback.isPersistent());
    {
        auto store = PreferenceStore::inMemory();
        PreferenceStore::setCurrent(store.get());
        EXPECT_EQ(&PreferenceStore::current(), store.get());
    }
    // The store was never unset by hand, so its destruction must have restored the fallback.
    // Otherwise current() would return a dangling reference.
    EXPECT_EQ(&PreferenceStore::current(), &fallback) << "a destroyed store must not stay current";
    auto other = PreferenceStore::inMemory();
    PreferenceStore::setCurrent(other.get());
    // Here the other store is still alive, so it is the null pointer that brings the fallback
    // back.
    PreferenceStore::setCurrent(nullptr);
    EXPECT_EQ(&PreferenceStore::current(), &fallback);
}

TEST_F(PreferenceStoreTest, PathsThatCannotHoldAStoreLeaveAnInMemoryStore) {
    StoreFolder::writeBytes(folder.path() / "plain-file", "not a folder");
    // An empty path, a path that is itself a folder, and a path below an ordinary file, where no
    // folder can be made.
    const std::filesystem::path cases[] = {"", folder.path(),
                                           folder.path() / "plain-file" / "preferences.db"};
    for (const auto& path : cases) {
        SCOPED_TRACE(path.string());
        // Clearing for each path makes the count of exactly one below apply to a single open.
        rd::Log::clearHistory();
        auto store = PreferenceStore::open(path);
        EXPECT_FALSE(store->isPersistent());
        store->setInt("Coins", 5);
        EXPECT_EQ(store->getInt("Coins"), 5);
        EXPECT_EQ(rd::Log::countContaining("running on an in-memory store"), 1u);
    }
    EXPECT_EQ(StoreFolder::bytesOf(folder.path() / "plain-file"), "not a folder");
}
