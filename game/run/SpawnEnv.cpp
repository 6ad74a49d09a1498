#include "game/run/SpawnEnv.h"

#include "game/run/LevelBuilder.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/StaticBatchGroup.h"

RD_COMPONENT(SpawnEnv) {
    type.field("Env", &SpawnEnv::Env)
        .field("isAirport", &SpawnEnv::isAirport)
        .check([](const SpawnEnv& spawner, std::vector<std::string>& problems) {
            // A level built from its file gets the scenery of the file's environment.
            const auto* builder = spawner.getComponent<LevelBuilder>();
            if (!spawner.Env && !(builder && !builder->environments.empty()))
                problems.push_back("Env names no template, so the level has no scenery");
        });
}

namespace {
// Where the scenery stands under its spawner. The airport of level index 2 (career or racing
// alike) sits elsewhere from the airport of every other level.
rd::Vec3 scenerySpot(bool isAirport, int level) {
    if (!isAirport) return {0, 0.03f, 0};
    if (level == 2) return {-12.83f, 0.04f, -2.74f};
    return {-13.15f, 0, 3.59f};
}
} // namespace

void SpawnEnv::start() {
    if (!Env) {
        rd::Log::error(rd::format("{}: Env names no template, so the level has no scenery", describe()));
        return;
    }
    rd::GameObject* scenery = rd::instantiate(Env, &gameObject());
    if (!scenery) return; // the platform has said what is wrong with the template
    rd::Transform& pose = scenery->transform();
    pose.setLocalPosition(scenerySpot(isAirport, rd::PreferenceStore::current().getInt("CurrentLevel")));
    pose.setLocalEulerAngles({0, 0, 0});
    pose.setLocalScale({0.02f, 0.02f, 0.02f});
    rd::StaticBatchGroup::combine(*scenery);
}
