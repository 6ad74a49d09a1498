#pragma once

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string_view>
#include <thread>

// Work on another thread (a scene read in the background, the sound mixer, a process the game
// launched) takes wall-clock time, and on a busy machine no count of frames or fixed sleep is
// sure to cover it. Tests wait for the event itself instead: `step` (a frame, or a short pause)
// runs until `done` holds. Only the ceiling is wall-clock time, and a generous one; the game's
// own clock stays simulated. Past the ceiling the test fails with a line that says what it was
// waiting for. Returns whether `done` came.
inline constexpr std::chrono::seconds kWaitCeiling{30};

inline bool waitFor(const std::function<bool()>& done, const std::function<void()>& step,
                    std::string_view what, std::chrono::milliseconds ceiling = kWaitCeiling) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (std::chrono::steady_clock::now() - start > ceiling) {
            ADD_FAILURE() << "gave up after " << std::chrono::duration<double>(ceiling).count()
                          << " s of wall time waiting for " << what;
            return false;
        }
        step();
    }
    return true;
}

// A step for waits that run no frames: a millisecond's pause, so that the other thread gets the core.
inline void pauseBriefly() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
