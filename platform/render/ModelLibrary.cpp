#include "platform/render/ModelLibrary.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/render/SceneryModels.h"
#include "platform/render/TrainModels.h"

#include <algorithm>

namespace rd {
namespace {

bool contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

} // namespace

std::optional<Model> ModelLibrary::build(std::string_view name) {
    const std::string key(name);
    if (contains(TrainModels::names(), key)) return TrainModels::build(key);
    if (contains(SceneryModels::names(), key)) return SceneryModels::build(key);
    Log::error(format("ModelLibrary: there is no model named \"{}\"", name));
    return std::nullopt;
}

bool ModelLibrary::has(std::string_view name) {
    return contains(TrainModels::names(), name) || contains(SceneryModels::names(), name);
}

std::vector<std::string> ModelLibrary::names() {
    auto out = TrainModels::names();
    auto scenery = SceneryModels::names();
    out.insert(out.end(), scenery.begin(), scenery.end());
    return out;
}

std::vector<std::string> ModelLibrary::locomotives() {
    return {"loco_shunter_yellow", "loco_steam_green",   "loco_diesel_red",
            "loco_hood_orange",    "loco_steam_black",   "loco_railcar_maroon",
            "loco_electric_blue",  "loco_freight_green", "loco_highspeed_white"};
}

} // namespace rd
