#pragma once

namespace rd {

// A second-order filter (the common audio cookbook shapes), used to colour the synthesised
// sounds: low-pass for rumble, band-pass for whooshes and resonances, high-pass for hiss.
class Biquad {
public:
    enum class Shape { LowPass, HighPass, BandPass };

    Biquad() = default;
    Biquad(Shape shape, double frequency, double q, int sampleRate);

    // Changes the shape's corner or centre without losing the filter's state, for sweeps.
    void tune(Shape shape, double frequency, double q, int sampleRate);
    float process(float x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

} // namespace rd
