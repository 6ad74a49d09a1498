#include "game/run/LevelScenery.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/spline/Spline.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// Planting the scenery of a long level: a winding main line of about 2 km with a rival line
// beside it, as a level builder plants it when the level starts.
void LevelSceneryPlantAlongTwoKilometres(benchmark::State& state) {
    rd::EngineOptions options;
    options.useDataDir = false;
    rd::Engine engine(options);
    rd::Spline& main = *rd::GameObject::create("Main").addComponent<rd::Spline>();
    rd::Spline& rival = *rd::GameObject::create("Rival").addComponent<rd::Spline>();
    for (int i = 0; i <= 100; ++i) {
        const float z = 20.0f * static_cast<float>(i);
        main.addPoint({60.0f * std::sin(z / 300.0f), 0, z});
        rival.addPoint({60.0f * std::sin(z / 300.0f) + 8, 0, z});
    }
    const std::vector<const rd::Spline*> lines = {&main, &rival};
    std::size_t planted = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        rd::GameObject& level = rd::GameObject::create("Level");
        LevelScenery::plant(level, "countryside", lines, seed++);
        planted = level.getComponentsInChildren<rd::MeshRenderer>(true).size();
        state.PauseTiming();
        rd::GameObject::destroy(&level);
        engine.frame(1.0 / 60);
        state.ResumeTiming();
    }
    state.counters["plants"] = static_cast<double>(planted);
}
BENCHMARK(LevelSceneryPlantAlongTwoKilometres)->Unit(benchmark::kMillisecond);

} // namespace
