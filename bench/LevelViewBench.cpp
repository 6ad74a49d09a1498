// What the player's view of every level costs: each of the 41 level files built by the real
// "GamePlay" scene (level builder, scenery, trains and interface) and drawn offscreen at
// 1280x720 from a chase camera at three points of the main line: the start, the middle and the
// finish. Beside each view, a baseline that draws the same triangles (what culling left in
// view, read back from the graphics memory) in one call, so that the ratio shows what the
// draw calls and the state changes cost on top of the triangles themselves.
//
// Each level is one benchmark; its counters hold the three views. The last benchmark,
// LevelViewSummary, holds the figures the budget is set in: the largest view, the slowest and
// the fastest, and the worst ratio to a baseline.
//
// RAILDRIVE_BENCH_LEVEL_SHOTS=/folder writes each view as a picture.

#include "BenchWindow.h"
#include "game/run/LevelBuilder.h"
#include "platform/app/CommandLine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/script/ScriptRunner.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kFramesPerView = 24;

struct LevelFile {
    std::string name; // "career-01"
    int mode;         // 0 career, 1 racing, 2 endless
    int level;        // 0-based
};

std::vector<LevelFile> levelFiles() {
    std::vector<LevelFile> files;
    for (int mode : {0, 1})
        for (int level = 0; level < 20; ++level) {
            char name[32];
            std::snprintf(name, sizeof name, "%s-%02d", mode == 0 ? "career" : "racing", level + 1);
            files.push_back({name, mode, level});
        }
    files.push_back({"endless", 2, 0});
    return files;
}

// One view's figures, gathered for the summary.
struct ViewFigures {
    std::string name;
    double ms = 0, baselineMs = 0;
    double triangles = 0, draws = 0, interfaceDraws = 0;
};

std::vector<ViewFigures>& allViews() {
    static std::vector<ViewFigures> views;
    return views;
}

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Frame times in milliseconds, each drawn whole (the driver finishes before the clock stops).
template <class Draw> double medianFrameMs(rd::GlRenderer& renderer, Draw&& draw) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    for (int i = 0; i < kFramesPerView + 2; ++i) {
        const auto begin = Clock::now();
        draw();
        renderer.waitForGpu();
        if (i >= 2) // the first frames upload what the view first shows
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    }
    return medianOf(times);
}

LevelBuilder* builtLevel() {
    rd::Scene* scene = rd::Scene::active();
    if (!scene) return nullptr;
    for (std::size_t i = 0; i < scene->rootCount(); ++i)
        for (LevelBuilder* builder : scene->root(i).getComponentsInChildren<LevelBuilder>())
            if (builder->isActiveAndEnabled() && builder->built() && !builder->splines.empty() &&
                builder->splines[0])
                return builder;
    return nullptr;
}

// The chase camera's place behind a point of the line, looking along it.
void placeCameras(const rd::Spline& line, float at) {
    const rd::Vec3 point = line.positionAt(at);
    const rd::Vec3 ahead = line.positionAt(std::min(at + 40.0f, line.length()));
    rd::Vec3 direction = ahead - point;
    if (glm::length(direction) < 1) direction = line.directionAt(at);
    direction = glm::normalize(rd::Vec3(direction.x, 0, direction.z));
    const rd::Vec3 eye = point - direction * 14.0f + rd::Vec3(0, 6, 0);
    for (const auto& ref : rd::CameraComponent::enabledCameras())
        if (rd::CameraComponent* camera = ref.get(); camera && camera->isActiveAndEnabled()) {
            camera->transform().setPosition(eye);
            camera->transform().setRotation(rd::lookRotation(point + direction * 40.0f - eye));
        }
}

// The same triangles as the view, in one mesh drawn in one call.
rd::RenderWorld baselineWorld(rd::RenderSystem& render, rd::GlRenderer& renderer,
                              std::vector<rd::Camera>& cameras) {
    rd::RenderWorld world;
    for (auto& collect : rd::RenderSystem::worldCollectors())
        collect(render, cameras, world);
    rd::Mesh all;
    const float aspect = float(BenchWindow::kWidth) / float(BenchWindow::kHeight);
    for (const rd::Camera& camera : cameras)
        for (const rd::DrawItem& item : renderer.visibleItems(camera, world, aspect))
            if (auto mesh = renderer.readMesh(item.mesh)) {
                mesh->tint(item.material.color);
                all.append(*mesh, item.transform);
            }
    rd::RenderWorld one;
    one.lighting = world.lighting;
    if (!all.empty()) one.items.push_back({renderer.createMesh(all), {}, rd::Mat4(1.0f)});
    return one;
}

void LevelView(benchmark::State& state, LevelFile file) {
    rd::Window* window = BenchWindow::get();
    if (!window) {
        state.SkipWithError(("no offscreen GL context: " + BenchWindow::error()).c_str());
        return;
    }
    rd::Log::setEcho(false);
    rd::EngineOptions options;
    options.assetsDir = rd::CommandLine{}.resolvedAssetsDir();
    options.useDataDir = false;
    options.render = true;
    rd::Engine engine(options);
    rd::RenderSystem* render = engine.system<rd::RenderSystem>();
    auto* renderer = render ? dynamic_cast<rd::GlRenderer*>(&render->renderer()) : nullptr;
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    render->setFrameSize(BenchWindow::kWidth, BenchWindow::kHeight);
    // Into the level the way a player comes: past the intro and the mission box.
    std::ostringstream road;
    road << "set-pref PlayedFirstTime int 1\nset-pref CurrentMode int " << file.mode
         << "\nset-pref CurrentLevel int " << file.level
         << "\nscene GamePlay\nwait 8\ntap /Canvas/MissionBox/Start\nframes 2\n";
    std::istringstream script(road.str());
    std::ostringstream quiet;
    std::string error;
    if (!engine.start("GamePlay", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    rd::ScriptRunner runner({[&] { engine.frame(1.0 / 60); }, [] { return false; }, nullptr}, quiet);
    runner.run(script, file.name);
    LevelBuilder* level = builtLevel();
    if (!level) {
        state.SkipWithError("the level was not built");
        return;
    }
    engine.frame(1.0 / 60);
    const rd::Spline& line = *level->splines[0];
    const char* shots = std::getenv("RAILDRIVE_BENCH_LEVEL_SHOTS");

    struct View {
        const char* name;
        float fraction;
    };
    const View views[] = {{"start", 0.02f}, {"middle", 0.5f}, {"finish", 0.97f}};
    double slowest = 0;
    for (auto _ : state) {
        for (const View& view : views) {
            placeCameras(line, line.length() * view.fraction);
            ViewFigures figures;
            figures.name = file.name + " " + view.name;
            figures.ms = medianFrameMs(*renderer, [&] { engine.render(); });
            const rd::FrameStats stats = renderer->lastFrameStats();
            figures.triangles = double(stats.triangles);
            figures.draws = double(stats.drawCalls);
            figures.interfaceDraws = double(stats.overlayDrawCalls);
            if (shots)
                render->screenshot(
                    (std::filesystem::path(shots) / (file.name + "-" + view.name + ".png")).string());

            std::vector<rd::Camera> cameras;
            rd::RenderWorld one = baselineWorld(*render, *renderer, cameras);
            figures.baselineMs = medianFrameMs(*renderer, [&] {
                renderer->beginFrame(BenchWindow::kWidth, BenchWindow::kHeight);
                renderer->drawWorld(cameras, one);
                renderer->endFrame();
            });
            for (const auto& item : one.items)
                renderer->destroyMesh(item.mesh);

            state.counters[std::string(view.name) + "_ms"] = figures.ms;
            state.counters[std::string(view.name) + "_baseline_ms"] = figures.baselineMs;
            state.counters[std::string(view.name) + "_tris"] = figures.triangles;
            state.counters[std::string(view.name) + "_draws"] = figures.draws;
            state.counters[std::string(view.name) + "_ui_draws"] = figures.interfaceDraws;
            slowest = std::max(slowest, figures.ms);
            allViews().push_back(figures);
        }
        state.SetIterationTime(slowest / 1000.0);
    }
    engine.shutdown();
    rd::Log::setEcho(true);
}

// The budget's figures over every view: how many views are over the triangle and draw
// budgets, the median and worst time over the view's baseline, the slowest view over the
// fastest, and the median view's time.
void LevelViewSummary(benchmark::State& state) {
    for (auto _ : state) {
    }
    const auto& views = allViews();
    if (views.empty()) return;
    constexpr double kTriangleBudget = 35000, kDrawBudget = 70, kRatioBudget = 1.5;
    double slowest = 0, fastest = std::numeric_limits<double>::infinity(), worstRatio = 0;
    double mostTriangles = 0, mostDraws = 0, mostInterfaceDraws = 0;
    int overTriangles = 0, overDraws = 0, overRatio = 0;
    std::vector<double> ratios, times;
    std::string slowestName, fastestName, worstRatioName, mostTrianglesName, mostDrawsName;
    for (const auto& v : views) {
        if (v.ms > slowest) slowest = v.ms, slowestName = v.name;
        if (v.ms < fastest) fastest = v.ms, fastestName = v.name;
        const double ratio = v.baselineMs > 0 ? v.ms / v.baselineMs : 0;
        if (ratio > worstRatio) worstRatio = ratio, worstRatioName = v.name;
        if (v.triangles > mostTriangles) mostTriangles = v.triangles, mostTrianglesName = v.name;
        if (v.draws > mostDraws) mostDraws = v.draws, mostDrawsName = v.name;
        mostInterfaceDraws = std::max(mostInterfaceDraws, v.interfaceDraws);
        overTriangles += v.triangles > kTriangleBudget;
        overDraws += v.draws > kDrawBudget;
        overRatio += ratio > kRatioBudget;
        ratios.push_back(ratio);
        times.push_back(v.ms);
    }
    state.counters["views"] = double(views.size());
    state.counters["views_over_35k_tris"] = overTriangles;
    state.counters["views_over_70_draws"] = overDraws;
    state.counters["views_over_1.5x_baseline"] = overRatio;
    state.counters["median_over_baseline"] = medianOf(ratios);
    state.counters["worst_over_baseline"] = worstRatio;
    state.counters["median_ms"] = medianOf(times);
    state.counters["slowest_ms"] = slowest;
    state.counters["fastest_ms"] = fastest;
    state.counters["slowest_over_fastest"] = slowest / fastest;
    state.counters["most_tris"] = mostTriangles;
    state.counters["most_draws"] = mostDraws;
    state.counters["most_ui_draws"] = mostInterfaceDraws;
    state.SetLabel("slowest " + slowestName + ", fastest " + fastestName + ", worst ratio " + worstRatioName +
                   ", most triangles " + mostTrianglesName + ", most draws " + mostDrawsName);
}

[[maybe_unused]] const bool registered = [] {
    for (const LevelFile& file : levelFiles())
        benchmark::RegisterBenchmark(("LevelView/" + file.name).c_str(), LevelView, file)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    benchmark::RegisterBenchmark("LevelViewSummary", LevelViewSummary)->Iterations(1);
    return true;
}();

} // namespace
