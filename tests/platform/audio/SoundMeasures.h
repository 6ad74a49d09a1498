#pragma once

// Measures of a stretch of sound that the audio tests judge by: level, loudest sample and pitch.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

namespace rd::test {

inline float peakOf(std::span<const float> s) {
    float loudest = 0;
    for (float v : s)
        loudest = std::max(loudest, std::abs(v));
    return loudest;
}

inline double rmsOf(std::span<const float> s) {
    if (s.empty()) return 0;
    double sum = 0;
    for (float v : s)
        sum += double(v) * v;
    return std::sqrt(sum / s.size());
}

// The frequency of a steady tone, from its upward zero crossings.
inline double toneFrequency(std::span<const float> s, int sampleRate) {
    std::size_t first = 0, last = 0, crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    }
    if (crossings < 2) return 0;
    return double(crossings - 1) * sampleRate / double(last - first);
}

// Where the energy of a sound sits, roughly: the frequency of a sine with the same ratio of
// sample-to-sample change to level.
inline double roughFrequency(std::span<const float> s, int sampleRate) {
    double level = 0, change = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        level += double(s[i]) * s[i];
        const double d = double(s[i]) - s[i - 1];
        change += d * d;
    }
    if (level <= 0) return 0;
    return sampleRate / (2 * 3.14159265358979) * std::sqrt(change / level);
}

} // namespace rd::test
