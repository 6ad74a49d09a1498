#pragma once

#include "platform/core/Math.h"

namespace rd {

// A part of the frame, in fractions of its width and height from the top-left corner.
struct Viewport {
    float x = 0, y = 0, width = 1, height = 1;
    bool operator==(const Viewport&) const = default;
};

// A camera as plain data: where it stands, where it looks (its rotation turns +Z forward),
// its lens and the part of the frame it fills. Cameras draw in ascending depth; each clears
// its viewport as it says before drawing.
struct Camera {
    enum class Clear { Sky, SolidColor, DepthOnly, Nothing };

    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60; // vertical, in degrees
    float nearPlane = 0.3f;
    float farPlane = 1000;
    Viewport viewport{};
    int depth = 0;
    Clear clear = Clear::Sky;
    Color clearColor{0, 0, 0, 1};

    Vec3 forward() const { return rotation * kForward; }
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    Mat4 viewProjection(float aspect) const { return projectionMatrix(aspect) * viewMatrix(); }
};

} // namespace rd
