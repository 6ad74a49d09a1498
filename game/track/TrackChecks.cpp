/*
 * Tests what the track's components need from their scene and appends a readable line to the
 * caller's problem list for a need that is unmet. A failed check does not stop the others, so one
 * component can report several problems together. The collider checks share hasCollider, and the
 * controller checks share inScene.
 */
#include "game/track/TrackChecks.h"

#include "game/run/GameManager.h"
#include "game/train/SplineControllerInputRail.h"
#include "platform/core/Component.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace {

// One collider of the wanted kind is enough, whatever else the object carries; an object without
// colliders fails for both values of trigger.
bool hasCollider(const rd::GameObject& object, bool trigger) {
    for (const rd::Collider* collider : object.getComponents<rd::Collider>())
        if (collider->isTrigger == trigger) return true;
    return false;
}

} // namespace

void TrackChecks::triggerVolume(const rd::Component& c, std::vector<std::string>& problems) {
    if (!hasCollider(c.gameObject(), true))
        problems.push_back("its object has no trigger collider, so no train can enter it");
}

void TrackChecks::solidObstacle(const rd::Component& c, std::vector<std::string>& problems) {
    if (!hasCollider(c.gameObject(), false))
        problems.push_back("its object has no solid collider, so no train can run into it");
}

void TrackChecks::roleTag(const rd::Component& c, std::initializer_list<std::string_view> tags,
                          std::vector<std::string>& problems) {
    // Collects the tags tried so far for the message. With SignalOn and SignalOff on an object
    // tagged Player it grows to "SignalOn" or "SignalOff"; the joining word is left out while the
    // text is empty.
    std::string names;
    for (std::string_view tag : tags) {
        if (c.gameObject().compareTag(tag)) return;
        names += rd::format("{}\"{}\"", names.empty() ? "" : " or ", tag);
    }
    problems.push_back(
        rd::format("its object is tagged \"{}\", not {}, so it does nothing", c.gameObject().tag(), names));
}

void TrackChecks::inScene(bool present, std::string_view what, std::vector<std::string>& problems) {
    if (!present) problems.push_back(rd::format("the scene has no {}", what));
}

void TrackChecks::levelController(const rd::Component&, std::vector<std::string>& problems) {
    inScene(static_cast<bool>(GameManager::instance), "GameManager to report to", problems);
}

void TrackChecks::throttleController(const rd::Component&, std::vector<std::string>& problems) {
    inScene(static_cast<bool>(SplineControllerInputRail::instance),
            "SplineControllerInputRail with the throttle", problems);
}

void TrackChecks::required(bool present, std::string_view field, std::vector<std::string>& problems) {
    if (!present) problems.push_back(rd::format("{} names nothing", field));
}
