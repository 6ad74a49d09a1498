#include "platform/audio/SynthNoise.h"

namespace rd {

SynthNoise::SynthNoise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}

float SynthNoise::next() {
    // xorshift32: tiny, fast and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<double>(state_) / 2147483648.0 - 1.0);
}

double SynthNoise::between(double low, double high) {
    return low + (high - low) * (next() + 1.0) * 0.5;
}

} // namespace rd
