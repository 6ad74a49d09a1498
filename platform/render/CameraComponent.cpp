/*
 * Registers a scene camera's fields by name, with a check of their values, and builds from them
 * the plain Camera that a renderer draws with. Components join a shared list when enabled and
 * leave it when disabled; enabledCameras() hands out that list. Each call of view() copies the
 * transform and fields afresh, so a change shows in the next Camera built.
 */
#include "platform/render/CameraComponent.h"

#include "platform/core/EnabledList.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>

namespace rd {
RD_ENUM(CameraClear, "Skybox", "SolidColor", "DepthOnly", "Nothing");

RD_COMPONENT_NAMED(CameraComponent, "Camera") {
    type.field("fieldOfView", &CameraComponent::fieldOfView)
        .field("nearClipPlane", &CameraComponent::nearClipPlane)
        .field("farClipPlane", &CameraComponent::farClipPlane)
        .field("depth", &CameraComponent::depth)
        .field("clearFlags", &CameraComponent::clearFlags)
        .field("backgroundColor", &CameraComponent::backgroundColor)
        .field("viewportPosition", &CameraComponent::viewportPosition)
        .field("viewportSize", &CameraComponent::viewportSize)
        .check([](const CameraComponent& c, std::vector<std::string>& problems) {
            if (c.nearClipPlane <= 0 || c.farClipPlane <= c.nearClipPlane)
                problems.push_back("the clip planes need 0 < near < far");
            // Both ends are excluded: a perspective projection scales by the tangent of half the
            // angle, which is 0 at 0 degrees and has no bound towards 180.
            if (c.fieldOfView <= 0 || c.fieldOfView >= 180)
                problems.push_back("the field of view lies outside 0..180");
        });
}

Camera CameraComponent::view() const {
    Camera c;
    c.position = transform().position();
    c.rotation = transform().rotation();
    c.fieldOfView = fieldOfView;
    c.nearPlane = nearClipPlane;
    c.farPlane = farClipPlane;
    c.depth = depth;
    c.viewport = {viewportPosition.x, viewportPosition.y, viewportSize.x, viewportSize.y};
    // Mapped case by case, so the two enums need not share their numbering. A value outside the
    // four cases leaves Camera's default, Sky.
    switch (clearFlags) {
    case CameraClear::Skybox:
        c.clear = Camera::Clear::Sky;
        break;
    case CameraClear::SolidColor:
        c.clear = Camera::Clear::SolidColor;
        break;
    case CameraClear::DepthOnly:
        c.clear = Camera::Clear::DepthOnly;
        break;
    case CameraClear::Nothing:
        c.clear = Camera::Clear::Nothing;
        break;
    }
    c.clearColor = backgroundColor;
    return c;
}

void CameraComponent::onEnable() {
    EnabledList<CameraComponent>::add(*this);
}

void CameraComponent::onDisable() {
    EnabledList<CameraComponent>::remove(*this);
}

const std::vector<Ref<CameraComponent>>& CameraComponent::enabledCameras() {
    return EnabledList<CameraComponent>::all();
}

} // namespace rd
