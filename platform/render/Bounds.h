#pragma once

#include "platform/core/Math.h"

namespace rd {

// An axis-aligned box; starts empty and grows to hold every point added.
class Bounds {
public:
    Bounds() = default;
    Bounds(Vec3 min, Vec3 max);

    void add(Vec3 point);
    void add(const Bounds& other);
    bool empty() const { return empty_; }

    Vec3 min() const { return min_; }
    Vec3 max() const { return max_; }
    Vec3 center() const { return (min_ + max_) * 0.5f; }
    Vec3 size() const { return empty_ ? Vec3(0) : max_ - min_; }

    // The box around this box after the transform (all eight corners moved).
    Bounds transformed(const Mat4& transform) const;
    bool contains(Vec3 point) const;

private:
    Vec3 min_{0};
    Vec3 max_{0};
    bool empty_ = true;
};

} // namespace rd
