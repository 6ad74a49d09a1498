/*
 * A second-order filter run one sample at a time: tune() computes the coefficients and process()
 * applies them to the last two inputs and outputs. Retuning leaves that history alone, so a
 * running filter can be changed between samples.
 */
#include "platform/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rd {

Biquad::Biquad(Shape shape, double frequency, double q, int sampleRate) {
    tune(shape, frequency, q, sampleRate);
}

void Biquad::tune(Shape shape, double frequency, double q, int sampleRate) {
    // Keep the corner below the Nyquist frequency, where the formulas stay stable.
    const double f = std::clamp(frequency, 1.0, 0.45 * sampleRate);
    const double w = 2.0 * std::numbers::pi * f / sampleRate;
    // The floor on q prevents a division by zero.
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    const double cosw = std::cos(w);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (shape) {
    case Shape::LowPass:
        b0 = (1 - cosw) / 2;
        b1 = 1 - cosw;
        b2 = (1 - cosw) / 2;
        break;
    case Shape::HighPass:
        b0 = (1 + cosw) / 2;
        b1 = -(1 + cosw);
        b2 = (1 + cosw) / 2;
        break;
    case Shape::BandPass:
        b0 = alpha;
        b1 = 0;
        b2 = -alpha;
        break;
    }
    const double a0 = 1 + alpha;
    // Dividing by a0 here spares process() a division per sample.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2 * cosw / a0;
    a2_ = (1 - alpha) / a0;
}

float Biquad::process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value must move first, or x1_ would be overwritten before x2_ could take it.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

} // namespace rd
