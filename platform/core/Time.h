#pragma once

#include <cstdint>

namespace rd {

// The two clocks of the game. Game time is real time times the time scale and stops while the
// scale is 0; real time never stops. The engine advances both once per frame; game code reads
// them through these statics.
class Time {
public:
    static constexpr double kFixedStep = 0.02;   // 50 physics steps per second of game time
    static constexpr double kMaxFrameStep = 0.1; // a windowed frame never counts more than this

    static float deltaTime();         // game seconds of this frame
    static float unscaledDeltaTime(); // real seconds of this frame
    static float fixedDeltaTime();    // game seconds of one physics step
    static float timeScale();
    static void setTimeScale(float scale); // negative values count as 0
    static double time();                  // game seconds since the start
    static double unscaledTime();          // real seconds since the start
    static std::uint64_t frameCount();
    static bool inFixedStep();

    // The engine's side.
    static void reset();
    static void advance(double realSeconds);
    static void setInFixedStep(bool inside);
};

} // namespace rd
