/*
 * Draws numbers from one shared 64-bit generator, so each draw moves the sequence on for every
 * later caller.
 */
#include "platform/core/Random.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"

#include <random>

namespace rd {
namespace {

std::mt19937_64& engine() {
    static std::mt19937_64 generator;
    return generator;
}

// The 24 bits that a float in [0, 1) can hold exactly.
constexpr int kFloatBits = 24;

} // namespace

void Random::seed(std::uint64_t seed) {
    engine().seed(seed);
}

std::uint64_t Random::seedFromDevice() {
    std::random_device device;
    const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) | device();
    Random::seed(seed);
    return seed;
}

int Random::range(int minInclusive, int maxExclusive) {
    // An empty range takes nothing from the generator, so later draws stay the same.
    if (maxExclusive <= minInclusive) {
        Log::error(rd::format("Random: cannot draw from the empty range [{}, {}); giving {}", minInclusive,
                              maxExclusive, minInclusive));
        return minInclusive;
    }
    // The distribution includes both ends: range(1, 7) draws 1 to 6.
    std::uniform_int_distribution<int> draw(minInclusive, maxExclusive - 1);
    return draw(engine());
}

float Random::value() {
    // Keeps the top 24 bits; the largest result is (2^24 - 1) / 2^24, which a float holds exactly.
    const std::uint64_t bits = engine()() >> (64 - kFloatBits);
    return static_cast<float>(bits) / static_cast<float>(1u << kFloatBits);
}

} // namespace rd
