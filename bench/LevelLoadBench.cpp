// Loading "GamePlay" the way a player does (a level picked on the level screen, the scene read
// in the background, built and switched on at a frame's fixed point), then its first 10 s: the
// intro, the mission box tapped away at 8 s, full throttle. Every frame is simulated, drawn and
// finished on the graphics driver before its clock stops, offscreen at 1280x720.
//
// Each level is loaded as on the first launch (no cache on disk, nothing made), then five times
// as on a later launch (a new engine, the sounds and pictures read back from the disk cache),
// and five times again within one of those runs (back to the level screen and in again, as a
// player who picks the level again); the later figures are the medians of their five. A load's
// figure is the main thread's time in the frame that builds and switches on the scene, drawn;
// the start figure is the frame after it, where the level's objects start (the line is built
// and uploaded) behind the black of the fader. The longest frame is the worst of the first 10 s
// after those (of the first launch), beside the median frame of the same 10 s, since on a busy
// machine every frame is slow.

#include "BenchWindow.h"
#include "platform/app/CommandLine.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/core/ContentCache.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/SpriteLibrary.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

struct LevelFile {
    std::string name; // "career-01"
    int level;        // 0-based, career mode
};

struct Figures {
    double loadMs = 0;     // the frame that builds and switches on "GamePlay", drawn
    double startMs = 0;    // the frame after it, where the level is built and uploaded
    double longestMs = 0;  // the worst frame of the first 10 s after that
    double longestAtS = 0; // when it came, in seconds after the switch
    double medianMs = 0;   // the median frame of those 10 s, what the machine draws anyway
};

using Clock = std::chrono::steady_clock;
constexpr int kRepeats = 5; // of each later load

double millisecondsOf(const std::function<void()>& work) {
    const auto begin = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

double peakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// One engine from the level screen into the level and through its first 10 s, then `reloads`
// times back to the level screen and into the level again (each reload's figures into
// `reloaded`); nothing when something failed (the reason in `error`).
std::optional<Figures> loadAndDrive(const LevelFile& file, bool driveOn, std::string& error, int reloads = 0,
                                    std::vector<Figures>* reloaded = nullptr) {
    rd::EngineOptions options;
    options.assetsDir = rd::CommandLine{}.resolvedAssetsDir();
    options.useDataDir = false;
    options.render = true;
    rd::Engine engine(options);
    auto* render = engine.system<rd::RenderSystem>();
    auto* renderer = render ? dynamic_cast<rd::GlRenderer*>(&render->renderer()) : nullptr;
    if (!renderer) {
        error = "no renderer";
        return std::nullopt;
    }
    render->setFrameSize(BenchWindow::kWidth, BenchWindow::kHeight);
    engine.prefs().setInt("PlayedFirstTime", 1);
    engine.prefs().setInt("CurrentMode", 0);
    engine.prefs().setInt("CurrentLevel", file.level);
    if (!engine.start("LevelSelection", error)) return std::nullopt;
    auto drawnFrame = [&] {
        return millisecondsOf([&] {
            engine.frame(1.0 / 60);
            engine.render();
            renderer->waitForGpu();
        });
    };
    for (int i = 0; i < 10; ++i)
        drawnFrame();

    // The frame that switches the scene on, and the one after it; false when it never came.
    auto load = [&](const char* scene, Figures& figures) {
        auto loading = engine.scenes().loadSceneAsync(scene);
        const auto giveUp = Clock::now() + std::chrono::seconds(60);
        while (!loading->isDone() && Clock::now() < giveUp) {
            const double ms = drawnFrame();
            if (loading->isDone())
                figures.loadMs = ms;
            else
                usleep(500); // room for the loading thread on a busy machine
        }
        if (!loading->isDone() || loading->failed()) {
            error = std::string(scene) + " did not load";
            return false;
        }
        figures.startMs = drawnFrame();
        return true;
    };
    Figures figures;
    if (!load("GamePlay", figures)) return std::nullopt;
    for (int i = 0; i < reloads; ++i) {
        Figures again, menu;
        if (!load("LevelSelection", menu) || !load("GamePlay", again)) return std::nullopt;
        reloaded->push_back(again);
    }
    if (!driveOn) return figures;
    int frame = 1;
    std::vector<double> times;
    auto timedFrame = [&] {
        const double ms = drawnFrame();
        times.push_back(ms);
        if (ms > figures.longestMs) figures.longestMs = ms, figures.longestAtS = frame / 60.0;
        ++frame;
    };
    std::istringstream script(
        "wait 8\ntap /Canvas/MissionBox/Start\nslide /Canvas/Controls/Throttle 1\nwait 2\n");
    std::ostringstream quiet;
    rd::ScriptRunner runner({timedFrame, [] { return false; }, nullptr}, quiet);
    runner.run(script, file.name);
    std::sort(times.begin(), times.end());
    figures.medianMs = times.empty() ? 0 : times[times.size() / 2];
    engine.shutdown();
    return figures;
}

void forgetMadeContent() {
    rd::AudioLibrary::shared().forgetMade();
    rd::SpriteLibrary::forgetMade();
}

void LevelLoad(benchmark::State& state, LevelFile file) {
    if (!BenchWindow::get()) {
        state.SkipWithError(("no offscreen GL context: " + BenchWindow::error()).c_str());
        return;
    }
    rd::Log::setEcho(false);
    const auto cacheFolder =
        std::filesystem::temp_directory_path() / ("raildrive-bench-cache-" + std::to_string(getpid()));
    std::filesystem::remove_all(cacheFolder);
    rd::ContentCache::shared().setFolder(cacheFolder);
    std::string error;
    std::optional<Figures> first, later, again;
    // The later loads are each the median of a few, as a busy machine's stalls come and go.
    auto medianOf = [](std::vector<Figures> runs) {
        auto middle = [&](auto field) {
            std::vector<double> values;
            for (const Figures& run : runs)
                values.push_back(run.*field);
            std::sort(values.begin(), values.end());
            return values[values.size() / 2];
        };
        return Figures{middle(&Figures::loadMs), middle(&Figures::startMs), 0, 0, 0};
    };
    for (auto _ : state) {
        forgetMadeContent();
        first = loadAndDrive(file, true, error);
        std::vector<Figures> launches, reloads;
        for (int i = 0; first && i < kRepeats; ++i) {
            forgetMadeContent();
            auto launch = loadAndDrive(file, false, error, i == 0 ? kRepeats : 0, &reloads);
            if (!launch) break;
            launches.push_back(*launch);
        }
        if (launches.size() == std::size_t(kRepeats)) later = medianOf(launches), again = medianOf(reloads);
        if (first) state.SetIterationTime(first->loadMs / 1000.0);
    }
    rd::ContentCache::shared().setFolder({});
    std::filesystem::remove_all(cacheFolder);
    rd::Log::setEcho(true);
    if (!again) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.counters["first_launch_load_ms"] = first->loadMs;
    state.counters["first_launch_start_ms"] = first->startMs;
    state.counters["later_launch_load_ms"] = later->loadMs;
    state.counters["later_launch_start_ms"] = later->startMs;
    state.counters["reload_ms"] = again->loadMs;
    state.counters["reload_start_ms"] = again->startMs;
    state.counters["longest_frame_ms"] = first->longestMs;
    state.counters["longest_frame_at_s"] = first->longestAtS;
    state.counters["median_frame_ms"] = first->medianMs;
    state.counters["longest_over_median"] = first->longestMs / std::max(first->medianMs, 1e-9);
    state.counters["peak_rss_mb"] = peakResidentMb();
}

[[maybe_unused]] const bool registered = [] {
    for (const LevelFile& file : {LevelFile{"career-01", 0}, LevelFile{"career-20", 19}})
        benchmark::RegisterBenchmark(("LevelLoad/" + file.name).c_str(), LevelLoad, file)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    return true;
}();

} // namespace
