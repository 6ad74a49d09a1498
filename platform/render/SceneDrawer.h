#pragma once

#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"

#include <vector>

namespace rd {

class RenderSystem;

// Collects what the scene's components ask to be drawn this frame: the enabled cameras in
// ascending depth, every enabled mesh renderer and static batch on an active object, and the
// sun and the air of the scene.
class SceneDrawer {
public:
    static void collect(RenderSystem& render, std::vector<Camera>& cameras, RenderWorld& world);
};

} // namespace rd
