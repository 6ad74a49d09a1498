#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// A headless engine with one scene made in code: a long winding main line of 200 points and
// the followers of a ten-car train (a body and two axles per car) running along it.
class RidingTrain {
public:
    RidingTrain() : engine_(options()), scene_("bench", 0) {
        rd::Scene::setActive(&scene_);
        auto* track = rd::GameObject::create("Main line").addComponent<rd::Spline>();
        for (int i = 0; i < 200; ++i) {
            const float z = 10.0f * static_cast<float>(i);
            track->addPoint({25.0f * std::sin(z / 90.0f), 2.0f * std::sin(z / 40.0f), z});
        }
        for (int i = 0; i < 30; ++i) {
            auto* follower = rd::GameObject::create("Axle").addComponent<rd::SplineFollower>();
            follower->spline = track;
            follower->speed = 30;
            follower->setPosition(400.0f - 4.0f * static_cast<float>(i));
        }
    }
    ~RidingTrain() {
        rd::Lifecycle::current().destroyScene(scene_);
        rd::Scene::setActive(nullptr);
    }

    void frame() { engine_.frame(1.0 / 60.0); }

private:
    static rd::EngineOptions options() {
        rd::EngineOptions o;
        o.useDataDir = false;
        return o;
    }
    rd::Engine engine_;
    rd::Scene scene_;
};

// One frame's motion of a whole train, which crosses a control point every few frames.
void SplineFollowersMoveATrainForOneFrame(benchmark::State& state) {
    rd::Log::setEcho(false);
    RidingTrain train;
    for (auto _ : state)
        train.frame();
    state.SetItemsProcessed(state.iterations() * 30);
    rd::Log::setEcho(true);
}
BENCHMARK(SplineFollowersMoveATrainForOneFrame);

} // namespace
