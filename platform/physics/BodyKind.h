#pragma once

namespace rd {

// How a body moves. Static bodies stay where they are put; kinematic bodies go wherever the
// game poses them and push dynamic bodies aside; dynamic bodies are moved by the simulation.
enum class BodyKind { Static, Kinematic, Dynamic };

} // namespace rd
