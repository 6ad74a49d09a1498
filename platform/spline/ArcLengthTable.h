#pragma once

#include "platform/spline/CurveSegment.h"

#include <cstddef>
#include <vector>

namespace rd {

// The pieces of a curve in order, with the distance along the curve at a fixed number of
// parameter steps per piece, so that a distance finds its piece and parameter by binary search.
class ArcLengthTable {
public:
    // Where a distance lies: a piece and the parameter u within it.
    struct Location {
        std::size_t segment = 0;
        float u = 0;
    };

    // Parameter steps per piece: enough that two Newton steps between them land on the exact
    // distance even on a long piece through a hairpin.
    static constexpr std::size_t kStepsPerSegment = 32;

    ArcLengthTable() = default;
    explicit ArcLengthTable(std::vector<CurveSegment> segments);

    double length() const { return distances_.empty() ? 0.0 : distances_.back(); }
    std::size_t segmentCount() const { return segments_.size(); }
    const CurveSegment& segment(std::size_t index) const { return segments_[index]; }
    // Distance at which a piece starts; the piece count gives the whole length.
    double segmentStart(std::size_t index) const { return distances_[index * kStepsPerSegment]; }

    // Where `distance`, clamped to [0, length()], lies. Pieces of length 0 are never returned
    // unless the whole curve has length 0. Needs at least one piece.
    Location locate(double distance) const;

    // The table's own steps, for searches that first scan the curve coarsely.
    std::size_t stepCount() const { return distances_.size(); }
    double stepDistance(std::size_t step) const { return distances_[step]; }
    Location stepLocation(std::size_t step) const;

private:
    Location refineWithinStep(std::size_t step, double distance) const;

    std::vector<CurveSegment> segments_;
    std::vector<double> distances_;  // kStepsPerSegment per piece, plus the end
    std::size_t lastMovingStep_ = 0; // the last step of non-zero length, where the end is found
};

} // namespace rd
