/*
 * Spins a camera from drag events. InputManager's static event calls Rotate, which only adds to
 * _xRotation; update then fades that amount and turns the camera by what is left. The subscription
 * made in start must be removed in onDestroy, because the event outlives the scene.
 */
#include "game/train/CameraController.h"

#include "game/train/InputManager.h"
#include "platform/core/Format.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"

namespace {
bool inputManagerIn(const rd::GameObject& object) {
    const rd::Scene* scene = object.scene();
    if (!scene) return false;
    for (std::size_t i = 0; i < scene->rootCount(); ++i)
        if (!scene->root(i).getComponentsInChildren<InputManager>(true).empty()) return true;
    return false;
}
} // namespace

RD_COMPONENT(CameraController) {
    type.field("_lerpRate", &CameraController::_lerpRate)
        .field("_xRotation", &CameraController::_xRotation)
        .field("_yYRotation", &CameraController::_yYRotation)
        .check([](const CameraController& camera, std::vector<std::string>& problems) {
            // Written as a negated range so that a NaN, which fails both comparisons, is reported
            // too.
            if (!(camera._lerpRate > 0 && camera._lerpRate < 1))
                problems.push_back(
                    rd::format("_lerpRate is {}; above 0 and below 1 lets a drag spin the camera and "
                               "the spin die away",
                               camera._lerpRate));
            if (!inputManagerIn(camera.gameObject()))
                problems.push_back("the scene has no InputManager to pass the drags on");
        });
}

void CameraController::start() {
    // The drag event is static and outlives the scene: the handler holds only a weak reference,
    // and onDestroy takes it off again.
    rd::Ref<CameraController> self(this);
    subscription_ = InputManager::MouseMoved.subscribe([self](float x, float y) {
        if (CameraController* c = self.get()) c->Rotate(x, y);
    });
}

void CameraController::onDestroy() {
    if (subscription_) InputManager::MouseMoved.unsubscribe(subscription_);
    // Zero means not subscribed; the event hands out ids from 1 upwards.
    subscription_ = 0;
}

void CameraController::Rotate(float xMovement, float /*yMovement*/) {
    _xRotation += xMovement;
}

void CameraController::update() {
    // The spin fades by the factor 1 - _lerpRate each frame (it counts frames, not seconds).
    _xRotation = rd::lerp(_xRotation, 0.0f, _lerpRate);
    // The fade comes first, so the turn uses the reduced value. With _lerpRate 0.1 and a drag of
    // 10, the frames turn the camera by 9, 8.1, 7.29 degrees and so on, about 90 in all.
    // _yYRotation does not fade: it is taken from the z angle each frame.
    transform().setEulerAngles(transform().eulerAngles() + rd::Vec3(0, _xRotation, -_yYRotation));
}
