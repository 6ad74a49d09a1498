#pragma once

#include <chrono>
#include <functional>
#include <string_view>

// Work on another thread (a scene read in the background, the sound mixer, a process the game
// launched) takes wall-clock time, and on a busy machine no count of frames or fixed sleep is
// sure to cover it. Tests wait for the event itself instead: `step` (a frame, or a short pause)
// runs until `done` holds. Only the ceiling is wall-clock time, and a generous one; the game's
// own clock stays simulated. Past the ceiling the test fails with a line that says what it was
// waiting for. Returns whether `done` came.
inline constexpr std::chrono::seconds kWaitCeiling{30};

bool waitFor(const std::function<bool()>& done, const std::function<void()>& step, std::string_view what,
             std::chrono::milliseconds ceiling = kWaitCeiling);

// A step for waits that run no frames: a millisecond's pause, so that the other thread gets the core.
void pauseBriefly();
