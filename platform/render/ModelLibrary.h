#pragma once

#include "platform/render/Model.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rd {

// Every procedural model by the name that scene files use, e.g. "loco_diesel_red",
// "car_passenger_blue", "tree_pine", "signal_green", "terrain_hills". Vehicles and scenery
// follow the placement rules of TrainModels and SceneryModels.
class ModelLibrary {
public:
    // The model of that name; for an unknown name, nothing, with an error in the log that
    // names it.
    static std::optional<Model> build(std::string_view name);
    static bool has(std::string_view name);
    static std::vector<std::string> names();
    // The locomotives alone, in the order the train shop lists them.
    static std::vector<std::string> locomotives();
};

} // namespace rd
