#pragma once

namespace rd {

// How Rigidbody::AddForce reads its vector. Forces and accelerations act over the next physics
// step; impulses and velocity changes act at once. Accelerations and velocity changes ignore the
// body's mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

} // namespace rd
