/*
 * Maps a distance along a curve to a piece and a parameter. The constructor sums the lengths of
 * small parameter steps into a rising table; locate finds the step by binary search, and
 * refineWithinStep narrows the parameter down inside it.
 */
#include "platform/spline/ArcLengthTable.h"

#include <algorithm>

namespace rd {
namespace {

constexpr float kStepWidth = 1.0f / ArcLengthTable::kStepsPerSegment;
// Newton steps that move u from the linear guess between two table steps onto the exact distance.
constexpr int kRefinements = 2;
constexpr float kStillSpeed = 1e-6f;

} // namespace

ArcLengthTable::ArcLengthTable(std::vector<CurveSegment> segments) : segments_(std::move(segments)) {
    if (segments_.empty()) return;
    // One entry per step and one for the end: two pieces give 65.
    distances_.reserve(segments_.size() * kStepsPerSegment + 1);
    double total = 0;
    distances_.push_back(total);
    for (const CurveSegment& segment : segments_) {
        for (std::size_t step = 0; step < kStepsPerSegment; ++step) {
            const float u0 = static_cast<float>(step) * kStepWidth;
            const float u1 = step + 1 == kStepsPerSegment ? 1.0f : u0 + kStepWidth;
            const double stepLength = segment.lengthBetween(u0, u1);
            // Taken before the push, so this is the index of the entry where the step starts.
            if (stepLength > 0) lastMovingStep_ = distances_.size() - 1;
            total += stepLength;
            distances_.push_back(total);
        }
    }
}

ArcLengthTable::Location ArcLengthTable::stepLocation(std::size_t step) const {
    // The last entry has no piece after it and maps to the end of the last one. With 32 steps,
    // step 40 is piece 1 at u = 0.25.
    if (step >= stepCount() - 1) return {segments_.size() - 1, 1.0f};
    return {step / kStepsPerSegment, static_cast<float>(step % kStepsPerSegment) * kStepWidth};
}

ArcLengthTable::Location ArcLengthTable::locate(double distance) const {
    if (distance <= 0) distance = 0;
    // The first step beyond the distance; the one before it has non-zero length and holds it.
    const auto after = std::upper_bound(distances_.begin(), distances_.end(), distance);
    if (after == distances_.end()) {
        const Location end = stepLocation(lastMovingStep_);
        return {end.segment, std::min(1.0f, end.u + kStepWidth)};
    }
    const auto step = static_cast<std::size_t>(after - distances_.begin()) - 1;
    return refineWithinStep(step, distance);
}

ArcLengthTable::Location ArcLengthTable::refineWithinStep(std::size_t step, double distance) const {
    const Location start = stepLocation(step);
    const CurveSegment& segment = segments_[start.segment];
    const float u0 = start.u;
    const float u1 = std::min(1.0f, u0 + kStepWidth);
    const double wanted = distance - distances_[step];
    const double stepLength = distances_[step + 1] - distances_[step];

    float u = u0 + static_cast<float>(wanted / stepLength) * (u1 - u0);
    for (int i = 0; i < kRefinements; ++i) {
        const float speed = glm::length(segment.derivative(u));
        // Dividing by almost no speed would throw u far off, so the estimate stands.
        if (speed < kStillSpeed) break;
        const double error = segment.lengthBetween(u0, u) - wanted;
        u = std::clamp(u - static_cast<float>(error / speed), u0, u1);
    }
    return {start.segment, u};
}

} // namespace rd
