#pragma once

namespace rd {

// Axes along which a dynamic body may not move, and about which it may not turn, in world
// axes. Kinematic and static bodies ignore them.
struct BodyConstraints {
    struct Axes {
        bool x = false;
        bool y = false;
        bool z = false;

        bool any() const { return x || y || z; }
        bool operator==(const Axes&) const = default;
    };

    Axes freezePosition;
    Axes freezeRotation;

    static BodyConstraints none() { return {}; }
    static BodyConstraints freezeAll() { return {{true, true, true}, {true, true, true}}; }

    bool operator==(const BodyConstraints&) const = default;
};

} // namespace rd
