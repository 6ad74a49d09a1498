/*
 * Keeps one set of clock values for the whole program, which advance() moves on and the getters
 * read. The values are held as doubles; the getters for steps and scale narrow them to float.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace rd {
namespace {

struct Clocks {
    double delta = 0;
    double unscaledDelta = 0;
    double scale = 1;
    double game = 0;
    double real = 0;
    std::uint64_t frames = 0;
    bool inFixed = false;
};

Clocks& clocks() {
    static Clocks c;
    return c;
}

} // namespace

float Time::deltaTime() {
    // Inside a physics step this gives the fixed 0.02, so the same code works in both kinds of
    // update.
    return static_cast<float>(clocks().inFixed ? kFixedStep : clocks().delta);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(clocks().unscaledDelta);
}
float Time::fixedDeltaTime() {
    return static_cast<float>(kFixedStep);
}
float Time::timeScale() {
    return static_cast<float>(clocks().scale);
}
void Time::setTimeScale(float scale) {
    clocks().scale = std::max(0.0f, scale);
}
double Time::time() {
    return clocks().game;
}
double Time::unscaledTime() {
    return clocks().real;
}
std::uint64_t Time::frameCount() {
    return clocks().frames;
}
bool Time::inFixedStep() {
    return clocks().inFixed;
}

void Time::reset() {
    clocks() = Clocks{};
}

void Time::advance(double realSeconds) {
    auto& c = clocks();
    c.unscaledDelta = std::max(0.0, realSeconds);
    // At scale 0.5, a frame of 0.1 real seconds adds 0.05 to game time and 0.1 to real time.
    c.delta = c.unscaledDelta * c.scale;
    c.real += c.unscaledDelta;
    c.game += c.delta;
    ++c.frames;
}

void Time::setInFixedStep(bool inside) {
    clocks().inFixed = inside;
}

} // namespace rd
