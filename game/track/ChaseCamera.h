#pragma once

#include <string>
#include <vector>

namespace rd {
class Component;
class GameObject;
} // namespace rd

class SmoothFollow;

// How the camera volumes reach the chase camera that their `Camera` field names.
class ChaseCamera {
public:
    // The camera's SmoothFollow; null, with an error line naming `volume`, when there is none.
    static SmoothFollow* of(const rd::GameObject* camera, const rd::Component& volume);
    // The scene check: `Camera` names an object with a SmoothFollow.
    static void check(const rd::GameObject* camera, std::vector<std::string>& problems);
};
