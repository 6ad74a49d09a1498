#pragma once

#include "platform/render/Model.h"

#include <string>
#include <vector>

namespace rd {

// Locomotives and cars. Every vehicle runs along +Z with its origin on the track centre at the
// top of the rails, so that it stands on a track whose centre line passes through it. Their
// lamps are unlit parts: "head_lamps" (white, at the front) and "tail_lamps" (red, at the
// back), for the train to show or hide by where the vehicle runs in it.
class TrainModels {
public:
    static std::vector<std::string> names();
    // The locomotives, in the order the train shop lists them.
    static std::vector<std::string> locomotives();
    // The vehicle of that name, or an empty model for a name that is not a vehicle.
    static Model build(const std::string& name);
};

} // namespace rd
