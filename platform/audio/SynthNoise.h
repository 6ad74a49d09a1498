#pragma once

#include <cstdint>

namespace rd {

// White noise from a fixed seed, so every build makes the very same sounds.
class SynthNoise {
public:
    explicit SynthNoise(std::uint32_t seed);
    // Uniform in [-1, 1).
    float next();
    // Uniform in [low, high).
    double between(double low, double high);

private:
    std::uint32_t state_;
};

} // namespace rd
