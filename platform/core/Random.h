#pragma once

#include <cstdint>

namespace rd {

// The game's one source of chance, shared by the whole process. The same seed always gives the
// same draws, so tests and recorded runs can replay them; until seeded it starts from the
// generator's fixed default seed. Main thread only.
class Random {
public:
    static void seed(std::uint64_t seed);
    // Seeds from the operating system's entropy and returns the seed, so that a run can log it.
    static std::uint64_t seedFromDevice();

    // A whole number in [minInclusive, maxExclusive), every value equally likely. An empty range
    // is reported and gives minInclusive.
    static int range(int minInclusive, int maxExclusive);
    // A number in [0, 1), in steps of 2^-24 so that it never rounds up to 1.
    static float value();
};

} // namespace rd
