#include "game/ui/my_fade_manger.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

rd::Ref<my_fade_manger> my_fade_manger::instance;

namespace {
std::size_t fadersIn(const rd::GameObject& object) {
    const rd::Scene* scene = object.scene();
    if (!scene) return 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < scene->rootCount(); ++i)
        count += scene->root(i).getComponentsInChildren<my_fade_manger>(true).size();
    return count;
}
} // namespace

RD_COMPONENT(my_fade_manger) {
    type.field("FadeRate", &my_fade_manger::FadeRate)
        .field("image", &my_fade_manger::image)
        .field("targetAlpha", &my_fade_manger::targetAlpha)
        .field("intial_speed", &my_fade_manger::intial_speed)
        .operation("FadeIn", &my_fade_manger::FadeIn)
        .operation("FadeOut", &my_fade_manger::FadeOut);
    type.check([](const my_fade_manger& fader, std::vector<std::string>& problems) {
        if (!fader.image) problems.push_back("no image on its object to fade");
        // Callers reach the fader made last; a second one would never fade.
        const std::size_t faders = fadersIn(fader.gameObject());
        if (faders > 1)
            problems.push_back(
                rd::format("the scene holds {} faders; the intro fades only the one made last", faders));
    });
}

namespace {
// Closer than this the fade counts as arrived and the image is left alone.
constexpr float kArrived = 0.0001f;
} // namespace

void my_fade_manger::awake() {
    instance = this;
    image = getComponent<rd::UiImage>();
    if (!image) {
        rd::Log::error("Error: No image on " + gameObject().name());
        return;
    }
    targetAlpha = image->color.a; // nothing moves until someone asks
    intial_speed = FadeRate;
}

void my_fade_manger::FadeIn(float speed) {
    FadeRate = speed > 0 ? speed : intial_speed;
    targetAlpha = 1;
}

void my_fade_manger::FadeOut(float speed) {
    FadeRate = speed > 0 ? speed : intial_speed;
    targetAlpha = 0;
}

// Each frame closes a share of the remaining gap, so the fade slows as it nears its target. It
// counts game time: a fade stands still while the game is frozen.
void my_fade_manger::update() {
    if (!image) return;
    rd::Color color = image->color;
    if (std::abs(color.a - targetAlpha) <= kArrived) return;
    const float share = std::clamp(FadeRate * rd::Time::deltaTime(), 0.0f, 1.0f);
    color.a += (targetAlpha - color.a) * share;
    image->color = color;
}
