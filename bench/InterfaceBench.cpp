/*
 * Times two interface operations on the same synthetic level screen: laying out its elements and
 * finding what lies under a point. Each benchmark builds its own screen before the timed loop and
 * tears it down after it, so only the layout or hit test call is measured.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

#include <benchmark/benchmark.h>

namespace {

// A level screen's worth of interface: 40 level buttons in a grid, each with a face, a
// highlight, a lock and a number (about 250 elements), in a running headless engine.
struct LevelScreen {
    std::unique_ptr<rd::Engine> engine;
    rd::Scene scene{"Bench", 0};

    LevelScreen() {
        rd::EngineOptions options;
        options.useDataDir = false;
        engine = std::make_unique<rd::Engine>(options);
        // The create() calls below name no scene, so the scene is made active before the first
        // object.
        rd::Scene::setActive(&scene);
        rd::GameObject& canvas = rd::GameObject::create("Canvas");
        canvas.addComponent<rd::Canvas>();
        // Ten columns 120 apart from x = -540, four rows from y = 240 downwards: i = 23 is column
        // 3 of row 2, at (-180, 0).
        for (int i = 0; i < 40; ++i) {
            rd::GameObject& button =
                place("Level", canvas, {-540.0f + 120.0f * float(i % 10), 240.0f - 120.0f * float(i / 10)});
            button.addComponent<rd::UiImage>();
            button.addComponent<rd::Button>();
            for (const char* part : {"Face", "Highlight", "Lock"})
                place(part, button, {0, 0}).addComponent<rd::UiImage>();
            place("Number", button, {0, 0}).addComponent<rd::Label>()->text = std::to_string(i + 1);
        }
    }
    ~LevelScreen() {
        // The objects are destroyed while the engine still exists, and the engine goes last. The
        // scene is a member, so it outlives all three steps.
        rd::Lifecycle::current().destroyScene(scene);
        rd::Scene::setActive(nullptr);
        engine.reset();
    }

    static rd::GameObject& place(const char* name, rd::GameObject& parent, rd::Vec2 at) {
        rd::GameObject& o = rd::GameObject::create(name, &parent);
        auto* rt = o.addComponent<rd::RectTransform>();
        rt->anchoredPosition = at;
        rt->sizeDelta = {100, 100};
        return o;
    }
};

void InterfaceLayoutOfALevelScreen(benchmark::State& state) {
    LevelScreen screen;
    for (auto _ : state)
        benchmark::DoNotOptimize(rd::CanvasLayout::elements(1280, 720));
}
BENCHMARK(InterfaceLayoutOfALevelScreen);

void InterfaceHitTestOnALevelScreen(benchmark::State& state) {
    LevelScreen screen;
    for (auto _ : state)
        benchmark::DoNotOptimize(rd::PointerRouter::hitTest({101, 121}));
}
BENCHMARK(InterfaceHitTestOnALevelScreen);

} // namespace
