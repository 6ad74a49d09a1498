#include "game/run/GameMode.h"

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <climits>
#include <gtest/gtest.h>

// Every reader of the mode goes through storedGameMode(), so that the level, the throttle, the
// brake and the triggers all play the same mode, whatever the store holds.
TEST(GameMode, AStoredModeOutsideTheThreeIsCareerWithOneErrorLine) {
    auto store = rd::PreferenceStore::inMemory();
    rd::PreferenceStore::setCurrent(store.get());
    rd::Log::setEcho(false);
    struct Case {
        int stored, read;
        std::size_t errorLines;
    };
    const Case cases[] = {{0, 0, 0},  {1, 1, 0},       {2, 2, 0}, {3, 0, 1},
                          {-1, 0, 1}, {INT_MIN, 0, 1}, {99, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        rd::Log::clearHistory();
        store->setInt("CurrentMode", c.stored);
        for (int reads = 0; reads < 3; ++reads)
            EXPECT_EQ(storedGameMode(), c.read);
        EXPECT_EQ(rd::Log::countContaining("career is played instead"), c.errorLines);
        EXPECT_EQ(isEndlessMode(storedGameMode()), c.read == kEndlessMode);
        EXPECT_EQ(isLevelBasedMode(storedGameMode()), c.read != kEndlessMode);
    }
    rd::Log::setEcho(true);
    rd::PreferenceStore::setCurrent(nullptr);
}
