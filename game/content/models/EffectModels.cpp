#include "platform/render/ModelLibrary.h"
#include "platform/render/ModelSculptor.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The puffs of a crash and of hard braking. They are nearly white, so that the tint of the
// object that shows one is its colour: an orange tint gives an orange fireball, a grey one
// grey smoke.
namespace rd {
namespace {

constexpr Color kHot{1.0f, 1.0f, 0.96f, 1};
constexpr Color kWarm{0.92f, 0.88f, 0.84f, 1};
constexpr Color kCool{0.80f, 0.76f, 0.74f, 1};

void lumps(ModelSculptor& s, Color core, Color side, Color back) {
    s.sphere({0, 0.5f, 0}, 0.8f, core, 3, 6);
    s.sphere({0.6f, 0.4f, 0.2f}, 0.55f, side, 3, 6);
    s.sphere({-0.5f, 0.35f, -0.3f}, 0.5f, back, 3, 6);
    s.sphere({0.1f, 0.95f, -0.2f}, 0.45f, side, 3, 6);
}

// Fire gives its own light: unlit, brightest at the core.
Model firePuff() {
    ModelSculptor s;
    s.useLamps();
    lumps(s, kHot, kWarm, kCool);
    return s.finish();
}

// Smoke takes the sun's light like anything else.
Model smokePuff() {
    ModelSculptor s;
    lumps(s, kWarm, kHot, kCool);
    return s.finish();
}

const std::vector<std::pair<std::string, std::function<Model()>>>& effects() {
    static const std::vector<std::pair<std::string, std::function<Model()>>> table = {
        {"fire_puff", firePuff},
        {"smoke_puff", smokePuff},
    };
    return table;
}

std::vector<std::string> effectNames() {
    std::vector<std::string> names;
    for (const auto& [name, make] : effects())
        names.push_back(name);
    return names;
}

Model buildEffect(const std::string& name) {
    for (const auto& [entry, make] : effects())
        if (entry == name) return make();
    return {};
}

[[maybe_unused]] const bool registered = ModelLibrary::add(effectNames(), buildEffect);

} // namespace
} // namespace rd
