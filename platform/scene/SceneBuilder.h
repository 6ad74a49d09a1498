#pragma once

#include "platform/scene/SceneDescription.h"

#include <memory>
#include <string>
#include <vector>

namespace rd {

class GameObject;
class Scene;

// Builds scene objects from a checked description on the main thread: objects first, then
// every component's fields (references need the objects), then the lifecycle's switch-on in
// scene order. A field that still fails here is reported and left at its default.
class SceneBuilder {
public:
    // Roots are adopted by `scene`, or become children of `parent` when it is given.
    static std::vector<GameObject*> build(const std::vector<ObjectDesc>& roots, Scene* scene,
                                          GameObject* parent,
                                          std::shared_ptr<const TemplateLibrary> templates,
                                          std::vector<std::string>& problems);
};

} // namespace rd
