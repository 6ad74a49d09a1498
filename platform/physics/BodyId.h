#pragma once

#include <compare>
#include <cstdint>
#include <functional>

namespace rd {

// The handle of one body in a PhysicsWorld. The world hands them out and never reuses one,
// so a handle kept after its body was removed stays harmless: the world reports it unknown.
class BodyId {
public:
    constexpr BodyId() = default;
    constexpr explicit BodyId(std::uint32_t value) : value_(value) {}

    constexpr std::uint32_t value() const { return value_; }
    constexpr bool valid() const { return value_ != 0; }

    auto operator<=>(const BodyId&) const = default;

private:
    std::uint32_t value_ = 0;
};

} // namespace rd

template <> struct std::hash<rd::BodyId> {
    std::size_t operator()(rd::BodyId id) const noexcept { return std::hash<std::uint32_t>{}(id.value()); }
};
