#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace rd {

// The world is left-handed (+X right, +Y up, +Z forward), so are the view and projection.
Mat4 Camera::viewMatrix() const {
    return glm::lookAtLH(position, position + rotation * kForward, rotation * kUp);
}

Mat4 Camera::projectionMatrix(float aspect) const {
    float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
    float nearZ = std::max(nearPlane, 1e-4f);
    float farZ = std::max(farPlane, nearZ * 1.001f);
    return glm::perspectiveLH_NO(fov, aspect > 0 ? aspect : 1.0f, nearZ, farZ);
}

} // namespace rd
