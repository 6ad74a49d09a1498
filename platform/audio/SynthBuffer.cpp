/*
 * Draws tones into a buffer of mono samples and shapes the result. Times in seconds become frames
 * through frameAt(), whose clamping keeps the loops inside the buffer. Tones add to what is
 * already there, so several can overlap and the sum may pass full scale until normalise() brings
 * it to a chosen peak. A loop is drawn longer than it will last, then foldLoop() lays its tail
 * over its start.
 */
#include "platform/audio/SynthBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rd {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The level at t seconds into a tone: rise, decay and release multiplied together. With a release
// of 0.05 and a length of 1, t = 1.025 is halfway through the release and halves the level. A zero
// attack starts at full level, and a zero release ends at once.
double envelopeAt(double t, double length, const SynthBuffer::Envelope& e) {
    double level = e.attack > 0 ? std::min(1.0, t / e.attack) : 1.0;
    level = level * level * (3 - 2 * level); // a smooth rise without a click
    if (e.decay > 0) level *= std::exp(-t / e.decay);
    if (t > length) level *= e.release > 0 ? std::max(0.0, 1.0 - (t - length) / e.release) : 0.0;
    return level;
}

} // namespace

SynthBuffer::SynthBuffer(int sampleRate, double seconds)
    : sampleRate_(sampleRate),
      samples_(static_cast<std::size_t>(std::max(0.0, std::round(seconds * sampleRate)))) {}

// Rounds to the nearest frame. The result can equal size(), so it serves as an end bound and is
// not always a valid index.
std::size_t SynthBuffer::frameAt(double seconds) const {
    const double frame = std::round(seconds * sampleRate_);
    if (frame <= 0) return 0;
    return std::min(samples_.size(), static_cast<std::size_t>(frame));
}

void SynthBuffer::addTone(double start, double length, double frequency, std::span<const Partial> partials,
                          double gain, Envelope envelope, Vibrato vibrato) {
    const std::size_t first = frameAt(start);
    // The release comes after the held length, so the tone is drawn that much longer.
    const std::size_t end = frameAt(start + length + envelope.release);
    const double nyquist = 0.5 * sampleRate_;
    // Each part keeps its own phase, so that parts at uneven ratios (bells, metal) stay smooth.
    std::vector<double> phases(partials.size(), 0.0);
    for (std::size_t i = first; i < end; ++i) {
        const double t = timeOf(i) - start;
        double f = frequency;
        if (vibrato.depth > 0 && t > vibrato.delay)
            f *= 1.0 + vibrato.depth * std::sin(kTwoPi * vibrato.rate * (t - vibrato.delay));
        double sum = 0;
        for (std::size_t p = 0; p < partials.size(); ++p) {
            const double pf = partials[p].ratio * f;
            // A part at or above half the sample rate would fold back as a false lower tone. At
            // 44100 Hz the limit is 22050, so ratio 8 of a 3000 Hz tone is left out.
            if (pf >= nyquist) continue;
            sum += partials[p].amplitude * std::sin(phases[p]);
            // Advancing the phase step by step keeps the wave continuous while vibrato changes the
            // frequency; wrapping it at a full turn keeps the number small and precise.
            phases[p] = std::fmod(phases[p] + kTwoPi * pf / sampleRate_, kTwoPi);
        }
        samples_[i] += static_cast<float>(gain * envelopeAt(t, length, envelope) * sum);
    }
}

void SynthBuffer::addTone(double start, double length, double frequency, std::span<const Partial> partials,
                          double gain, Envelope envelope) {
    addTone(start, length, frequency, partials, gain, envelope, Vibrato{});
}

// With 10 frames and a loop of 4, frames 4 to 7 land on 0 to 3, and 8 and 9 on 0 and 1, so a tail
// longer than the loop wraps more than once. A loop length past the end changes nothing.
void SynthBuffer::foldLoop(double loopSeconds) {
    const std::size_t loop = frameAt(loopSeconds);
    // Also guards the remainder below against division by zero.
    if (loop == 0) return;
    for (std::size_t i = loop; i < samples_.size(); ++i)
        samples_[i % loop] += samples_[i];
    samples_.resize(loop);
}

// A silent buffer is left alone, since there is no peak to divide by. Otherwise a peak of 0.3 with
// a target of 0.9 multiplies every sample by 3.
void SynthBuffer::normalise(float target) {
    const float loudest = peak();
    if (loudest <= 0) return;
    const float scale = target / loudest;
    for (float& s : samples_)
        s *= scale;
}

// Over 4 frames the factors are 0, 0.25, 0.5 and 0.75, so the first sample is silent.
void SynthBuffer::fadeIn(double seconds) {
    const std::size_t n = frameAt(seconds);
    for (std::size_t i = 0; i < n; ++i)
        samples_[i] *= static_cast<float>(i) / static_cast<float>(n);
}

// The mirror of fadeIn(): over 4 frames the factors are 0.75, 0.5, 0.25 and 0, ending on silence.
// frameAt() caps n at the buffer's size, so the subtraction cannot wrap below zero.
void SynthBuffer::fadeOut(double seconds) {
    const std::size_t n = frameAt(seconds);
    const std::size_t from = samples_.size() - n;
    for (std::size_t i = 0; i < n; ++i)
        samples_[from + i] *= static_cast<float>(n - 1 - i) / static_cast<float>(n);
}

float SynthBuffer::peak() const {
    float loudest = 0;
    for (float s : samples_)
        loudest = std::max(loudest, std::abs(s));
    return loudest;
}

} // namespace rd
