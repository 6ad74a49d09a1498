#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

constexpr int kTrains = 50;
constexpr int kTriggersPerLane = 2;
constexpr float kLoop = 40; // each train runs round a 40 m stretch of its own lane

// One physics step of a busy level: 50 kinematic trains, each driven 0.2 m per step along its
// lane, through 100 trigger volumes (two per lane), so that pairs enter, stay and exit all the
// time.
void PhysicsStepFiftyTrainsHundredTriggers(benchmark::State& state) {
    rd::EngineOptions options;
    options.useDataDir = false;
    rd::Engine engine(options);
    auto* physics = engine.system<rd::PhysicsSystem>();

    std::vector<rd::GameObject*> trains;
    for (int lane = 0; lane < kTrains; ++lane) {
        const float x = 4.0f * static_cast<float>(lane);
        for (int t = 0; t < kTriggersPerLane; ++t) {
            rd::GameObject& gate = rd::GameObject::create("Gate");
            gate.transform().setPosition({x, 0, 10.0f + 20.0f * static_cast<float>(t)});
            auto* volume = gate.addComponent<rd::BoxCollider>();
            volume->isTrigger = true;
            volume->size = {3, 3, 4};
        }
        rd::GameObject& train = rd::GameObject::create("Train");
        train.setTag("Player");
        train.transform().setPosition({x, 0, static_cast<float>(lane % 10)});
        train.addComponent<rd::BoxCollider>()->size = {2, 2, 6};
        train.addComponent<rd::Rigidbody>()->isKinematic = true;
        trains.push_back(&train);
    }
    physics->physicsStep(0.02); // the bodies join the world

    for (auto _ : state) {
        for (rd::GameObject* train : trains) {
            rd::Vec3 p = train->transform().position();
            p.z = std::fmod(p.z + 0.2f, kLoop);
            train->transform().setPosition(p);
        }
        physics->physicsStep(0.02);
    }
    benchmark::DoNotOptimize(physics->bodyCount());
}
BENCHMARK(PhysicsStepFiftyTrainsHundredTriggers)->Unit(benchmark::kMicrosecond);

} // namespace
