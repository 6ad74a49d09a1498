/*
 * Swaps two slider objects while an object tagged Player is inside the zone. Each stay call hides
 * the first, copies its value to the second and shows the second; the exit call reverses the
 * visibility.
 */
#include "game/track/Chapy_Script.h"

#include "game/track/TrackChecks.h"
#include "game/track/TrackTags.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Slider.h"

namespace {

// Tells an unset reference apart from an object that lacks a Slider, so the problem text says
// which one to mend in the scene.
void requireSlider(const rd::Ref<rd::GameObject>& object, std::string_view field,
                   std::vector<std::string>& problems) {
    if (!object)
        problems.push_back(rd::format("{} names no slider", field));
    else if (!object->getComponent<rd::Slider>())
        problems.push_back(rd::format("{} {} has no Slider", field, object->path()));
}

} // namespace

RD_COMPONENT(Chapy_Script) {
    type.field("slider1", &Chapy_Script::slider1)
        .field("slider2", &Chapy_Script::slider2)
        .check(&TrackChecks::triggerVolume)
        .check([](const Chapy_Script& zone, std::vector<std::string>& problems) {
            requireSlider(zone.slider1, "slider1", problems);
            requireSlider(zone.slider2, "slider2", problems);
        });
}

// Every physics step while the train is inside: the first slider stays hidden and the second
// shows its value.
void Chapy_Script::onTriggerStay(rd::Collider& other) {
    if (!other.gameObject().compareTag(TrackTags::Player)) return;
    slider1->setActive(false);
    rd::Slider* first = sliderOn(*slider1);
    rd::Slider* second = sliderOn(*slider2);
    // If either Slider is missing the copy is skipped, but the objects are still swapped. With the
    // first at 0.4, the second is set to 0.4 again on each call.
    if (first && second) second->setValue(first->value);
    slider2->setActive(true);
}

void Chapy_Script::onTriggerExit(rd::Collider& other) {
    if (!other.gameObject().compareTag(TrackTags::Player)) return;
    // Nothing is copied back: the first slider returns with the value it held itself.
    slider1->setActive(true);
    slider2->setActive(false);
}

rd::Slider* Chapy_Script::sliderOn(const rd::GameObject& object) const {
    auto* slider = object.getComponent<rd::Slider>();
    if (!slider) rd::Log::error(rd::format("{}: {} has no Slider", describe(), object.path()));
    return slider;
}
