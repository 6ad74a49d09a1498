#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace rd {
class Component;
class GameObject;
} // namespace rd

// Scene requirements shared by the track's components, for `raildrive validate`.
class TrackChecks {
public:
    // The component's object has a collider that is a trigger volume.
    static void triggerVolume(const rd::Component& c, std::vector<std::string>& problems);
    // The component's object has a solid (not trigger) collider to be run into.
    static void solidObstacle(const rd::Component& c, std::vector<std::string>& problems);
    // The component's object carries one of the tags that choose its role.
    static void roleTag(const rd::Component& c, std::initializer_list<std::string_view> tags,
                        std::vector<std::string>& problems);
    // A component that must be somewhere in the scene, such as the level controller.
    static void inScene(bool present, std::string_view what, std::vector<std::string>& problems);
    // The level controller that the outcomes and the accidents report to.
    static void levelController(const rd::Component& c, std::vector<std::string>& problems);
    // The throttle controller that the finishes brake or re-route.
    static void throttleController(const rd::Component& c, std::vector<std::string>& problems);
    // A reference field that the scene must fill.
    static void required(bool present, std::string_view field, std::vector<std::string>& problems);
};
