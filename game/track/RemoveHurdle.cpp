/*
 * Shows a button while a body stays in a trigger zone and turns a press of it into a push on the
 * obstacle. The stay and exit events only switch RemoveBtn on and off; the press arrives
 * separately, through the operation registered as RemoveBtnClick, to which the scene's button must
 * be bound. The handlers dereference both scene references directly, so the checks report an empty
 * one beforehand.
 */
#include "game/track/RemoveHurdle.h"

#include "game/track/TrackChecks.h"
#include "game/ui/BoundButtons.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"

RD_COMPONENT(RemoveHurdle) {
    type.field("Hurdle", &RemoveHurdle::Hurdle)
        .field("RemoveBtn", &RemoveHurdle::RemoveBtn)
        .operation("RemoveBtnClick", &RemoveHurdle::RemoveBtnClick)
        .check(&TrackChecks::triggerVolume)
        .check([](const RemoveHurdle& zone, std::vector<std::string>& problems) {
            TrackChecks::required(static_cast<bool>(zone.RemoveBtn), "RemoveBtn", problems);
            // The reference is tested again because required only notes the problem and returns,
            // while the lines below need a real object.
            if (zone.RemoveBtn &&
                !BoundButtons::anyCalls(*zone.RemoveBtn, zone.gameObject(), "RemoveBtnClick"))
                problems.push_back(
                    rd::format("RemoveBtn {} has no button bound to this zone's RemoveBtnClick",
                               zone.RemoveBtn->path()));
            if (!zone.Hurdle)
                problems.push_back("Hurdle names no obstacle");
            else if (!zone.Hurdle->getComponent<rd::Rigidbody>())
                problems.push_back(rd::format("Hurdle {} has no Rigidbody to push", zone.Hurdle->path()));
        });
}

// Any body in the zone shows the button, a computer-driven train as well.
void RemoveHurdle::onTriggerStay(rd::Collider&) {
    RemoveBtn->setActive(true);
}

void RemoveHurdle::onTriggerExit(rd::Collider&) {
    RemoveBtn->setActive(false);
}

void RemoveHurdle::RemoveBtnClick() {
    if (auto* body = Hurdle->getComponent<rd::Rigidbody>())
        body->AddImpulse({0, 10, 10});
    else
        rd::Log::error(rd::format("{}: Hurdle {} has no Rigidbody to push", describe(), Hurdle->path()));
}
