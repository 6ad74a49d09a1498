// What the simulation of a frame costs without drawing: the lifecycle's passes, physics, the
// splines and the interface of a running level, headless on the simulated clock.
//
// SimulationFrame/<level>: a level driven at full throttle (the whole "GamePlay" scene);
// LifecyclePerComponent/N: N components on N objects, a quarter of them with an update hook,
// the others with none (as most of a scene's are), so that the slope is the cost of one more.

#include "platform/app/CommandLine.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/script/ScriptRunner.h"

#include <benchmark/benchmark.h>
#include <sstream>

namespace {

class BenchTicker : public rd::Component {
public:
    float turned = 0;
    void update() override { turned += 1; }
};
RD_COMPONENT(BenchTicker) {}

class BenchMarker : public rd::Component {};
RD_COMPONENT(BenchMarker) {}

void LifecyclePerComponent(benchmark::State& state) {
    rd::EngineOptions options;
    options.useDataDir = false;
    rd::Engine engine(options);
    rd::Scene scene{"Bench", 0};
    rd::Scene::setActive(&scene);
    const auto count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        rd::GameObject& object = rd::GameObject::create("Thing");
        if (i % 4 == 0)
            object.addComponent<BenchTicker>();
        else
            object.addComponent<BenchMarker>();
    }
    engine.frame(1.0 / 60);
    for (auto _ : state)
        engine.frame(1.0 / 60);
    state.SetComplexityN(count);
    rd::Lifecycle::current().destroyScene(scene);
    rd::Scene::setActive(nullptr);
}
BENCHMARK(LifecyclePerComponent)
    ->RangeMultiplier(2)
    ->Range(500, 16000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

void SimulationFrame(benchmark::State& state, int mode, int level) {
    rd::Log::setEcho(false);
    rd::EngineOptions options;
    options.assetsDir = rd::CommandLine{}.resolvedAssetsDir();
    options.useDataDir = false;
    rd::Engine engine(options);
    std::string error;
    if (!engine.start("GamePlay", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::ostringstream road;
    road << "set-pref PlayedFirstTime int 1\nset-pref CurrentMode int " << mode
         << "\nset-pref CurrentLevel int " << level
         << "\nscene GamePlay\nwait 8\ntap /Canvas/MissionBox/Start\nslide /Canvas/Controls/Throttle 1\n"
         << "wait 2\n";
    std::istringstream script(road.str());
    std::ostringstream quiet;
    rd::ScriptRunner runner({[&] { engine.frame(1.0 / 60); }, [] { return false; }, nullptr}, quiet);
    runner.run(script, "simulation");
    for (auto _ : state)
        engine.frame(1.0 / 60);
    state.counters["components"] = double(rd::Lifecycle::current().componentCount());
    engine.shutdown();
    rd::Log::setEcho(true);
}
BENCHMARK_CAPTURE(SimulationFrame, career_20, 0, 19)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_CAPTURE(SimulationFrame, racing_20, 1, 19)->Unit(benchmark::kMicrosecond)->Iterations(600);

} // namespace
