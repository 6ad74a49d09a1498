#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace rd {

// What the game attaches to one control point of a track. A point that carries a junction leads
// onto another spline; the curve keeps this data with its point but never interprets it.
struct ControlPointData {
    // The far end of a junction: control point `point` of the spline that the scene layer calls
    // `spline`. The id is the scene layer's own; the curve only stores it.
    struct Junction {
        std::uint64_t spline = 0;
        std::size_t point = 0;
        bool operator==(const Junction&) const = default;
    };

    std::optional<Junction> junction;

    bool operator==(const ControlPointData&) const = default;
};

} // namespace rd
