#pragma once

#include "platform/render/Model.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rd {

// Every model by the name that scene files use, e.g. "loco_diesel_red", "car_passenger_blue",
// "tree_pine", "signal_green", "terrain_hills". The game's content adds its sets of models
// (game/content/models), each from a static initialiser in its own source file:
//
//   [[maybe_unused]] const bool registered = rd::ModelLibrary::add(TrainModels::names(), TrainModels::build);
class ModelLibrary {
public:
    using Builder = std::function<Model(const std::string& name)>;

    // Adds a set of models: their names, and what builds one of them. Returns true, for a static
    // initialiser to keep.
    static bool add(std::vector<std::string> names, Builder build);
    // Names the locomotives among the models, in the order the train shop lists them. Returns
    // true, for a static initialiser to keep.
    static bool addLocomotives(std::vector<std::string> names);

    // The model of that name, with that much of its detail; for an unknown name, nothing, with
    // an error in the log that names it.
    static std::optional<Model> build(std::string_view name, ModelDetail detail = ModelDetail::Full);
    static bool has(std::string_view name);
    static std::vector<std::string> names(); // in the order the sets were added
    static std::vector<std::string> locomotives();
};

} // namespace rd
