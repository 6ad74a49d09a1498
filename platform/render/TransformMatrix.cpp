/*
 * Builds placement matrices with glm, the Euler overload going through the quaternion one.
 */
#include "platform/render/TransformMatrix.h"

#include <glm/gtc/matrix_transform.hpp>

namespace rd {

Mat4 TransformMatrix::translation(Vec3 position) {
    return glm::translate(Mat4(1.0f), position);
}

Mat4 TransformMatrix::compose(Vec3 position, Quat rotation, Vec3 scale) {
    // glm multiplies column vectors, so the rightmost factor, the scale, acts on a point first.
    return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1.0f), scale);
}

Mat4 TransformMatrix::compose(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
    return compose(position, quatFromEuler(eulerDegrees), scale);
}

} // namespace rd
