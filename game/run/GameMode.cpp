/*
 * Reads the stored game mode, falling back to career for a value out of range, and sorts mode
 * numbers into endless and level-based.
 */
#include "game/run/GameMode.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

int storedGameMode() {
    static int reported = kCareerMode; // the bad value last reported, so that a value is reported once
    const int mode = rd::PreferenceStore::current().getInt("CurrentMode");
    if (mode >= kCareerMode && mode <= kEndlessMode) return mode;
    if (mode != reported)
        rd::Log::error(rd::format("\"CurrentMode\" holds {}, which is no game mode (0 career, 1 racing, 2 "
                                  "endless); career is played instead",
                                  mode));
    // Reading 7, 7 and then 9 logs two errors, one for each new bad value.
    reported = mode;
    return kCareerMode;
}

bool isEndlessMode(int mode) {
    return mode > 1;
}
bool isLevelBasedMode(int mode) {
    return mode < 2;
}
