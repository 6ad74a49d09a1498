#pragma once

#include "platform/core/Component.h"
#include "platform/render/Camera.h"

namespace rd {

enum class CameraClear : int { Skybox, SolidColor, DepthOnly, Nothing };

// A camera of the scene ("Camera" in scene data). Every active, enabled camera draws, in
// ascending `depth`; a scene with none drawing shows black. The game switches cameras by
// switching their objects, or this component, on and off.
class CameraComponent : public Component {
public:
    float fieldOfView = 60; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int depth = 0;
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor{0.1f, 0.12f, 0.18f, 1};
    Vec2 viewportPosition{0, 0}; // fractions of the screen, from the top left
    Vec2 viewportSize{1, 1};

    // The renderer's view of this camera now.
    Camera view() const;

    void onEnable() override;
    void onDisable() override;

    // The cameras that may draw this frame, in the order they switched on.
    static const std::vector<Ref<CameraComponent>>& enabledCameras();
};

} // namespace rd
