/*
 * Checks how drags raised through InputManager turn a camera. The horizontal amount lands in
 * `_xRotation`, which shrinks by the share `_lerpRate` each frame and then turns the heading,
 * while `_yYRotation` adds a steady roll. A camera hears drags only after the frame in which it
 * starts, so the tests run one before raising the event. `MouseMoved` is shared by the whole
 * program, so the handler tests compare against a count taken earlier and not against fixed
 * totals.
 */
#include "game/train/CameraController.h"

#include "game/train/InputManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

#include <ostream>
#include <string>

namespace {

// The camera's heading in (-180, 180], 0 straight ahead.
float yawOf(const rd::GameObject& camera) {
    // An angle of 350 comes out as -10, so small turns to either side compare directly.
    return rd::deltaAngle(0, camera.transform().eulerAngles().y);
}

class CameraControllerTest : public EngineFixture {
protected:
    // Input state outlives a test; a button left down by a failed one would otherwise drag in the
    // next.
    void TearDown() override {
        rd::Input::releaseAll();
        rd::Input::endFrame();
        EngineFixture::TearDown();
    }
    // Call it after loading a scene and before the frame that starts the camera.
    CameraController& camera(float lerpRate) {
        rd::GameObject& object = rd::GameObject::create("Camera");
        auto* c = object.addComponent<CameraController>();
        c->_lerpRate = lerpRate;
        return *c;
    }
};

struct SpinCase {
    const char* name;
    float lerpRate;
    int frames;
    float yaw; // degrees after a drag of 2 and that many frames
};

void PrintTo(const SpinCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraControllerSpin : public CameraControllerTest, public ::testing::WithParamInterface<SpinCase> {};

// The drag comes in before the frame: each frame first loses its share of the spin, then turns.
TEST_P(CameraControllerSpin, ADragSpinsTheCameraAndTheSpinDiesAwayPerFrame) {
    const SpinCase& c = GetParam();
    load("Empty");
    CameraController& controller = camera(c.lerpRate);
    frames(1); // started: the handler is on
    // The vertical 7 must leave no trace in the heading.
    InputManager::OnMouseMoved(2, 7);
    frames(c.frames);
    EXPECT_NEAR(yawOf(controller.gameObject()), c.yaw, 1e-3);
}

// With a drag of 2 and a rate of 0.5 the frames turn 1, 0.5 and 0.25 degrees, 1.75 in all, and the
// sum closes in on 2. A rate of 0 keeps 2 degrees per frame, so 40 frames give 80; a rate of 1
// removes the spin before it can turn anything.
INSTANTIATE_TEST_SUITE_P(CameraController, CameraControllerSpin,
                         ::testing::Values(SpinCase{"HalfLostPerFrame", 0.5f, 1, 1},
                                           SpinCase{"HalfLostOverThreeFrames", 0.5f, 3, 1.75f},
                                           SpinCase{"HalfLostSettlesAtTheDragTimesOne", 0.5f, 60, 2},
                                           SpinCase{"NoneLostSpinsForEver", 0, 40, 80},
                                           SpinCase{"AllLostNeverTurns", 1, 30, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraControllerTest, TheVerticalDragIsNotUsed) {
    load("Empty");
    CameraController& controller = camera(0.5f);
    frames(1);
    InputManager::OnMouseMoved(0, 30);
    frames(5);
    EXPECT_FLOAT_EQ(controller._xRotation, 0);
    EXPECT_EQ(controller.transform().eulerAngles(), rd::Vec3(0, 0, 0));
}

TEST_F(CameraControllerTest, ASteadyRollTurnsTheOtherWayEveryFrame) {
    load("Empty");
    CameraController& controller = camera(0.5f);
    // Four frames at 1.5 give 6 degrees with the sign reversed; the rate of 0.5 does not wear the
    // roll down.
    controller._yYRotation = 1.5f;
    frames(4);
    EXPECT_NEAR(rd::deltaAngle(0, controller.transform().eulerAngles().z), -6, 1e-3);
    EXPECT_NEAR(yawOf(controller.gameObject()), 0, 1e-3);
}

TEST_F(CameraControllerTest, AFingerDragThroughTheInputManagerSpinsTheCamera) {
    load("TurnCameras");
    rd::GameObject& spinner = *rd::Scene::active()->find("/Spinner");
    // Puts the pointer at the starting point a frame early, so that only the 30 pixels moved while
    // pressed count as the drag.
    rd::Input::pointerMoved({100, 100});
    frames(1);
    rd::Input::pointerButton(0, true, {100, 100});
    rd::Input::pointerMoved({130, 100}); // 3 units to the right
    frames(1);
    rd::Input::pointerButton(0, false, {130, 100});
    // The frame of the drag already turned 3 degrees; these two add 3 each after the finger is up,
    // which makes 9.
    frames(2);
    EXPECT_NEAR(yawOf(spinner), 9, 1e-3) << "spinning on at 3 degrees per frame";
}

TEST_F(CameraControllerTest, LoadingTheSceneTwiceLeavesOneHandlerPerLiveCamera) {
    const std::size_t before = InputManager::MouseMoved.handlerCount();
    load("TurnCameras");
    frames(1);
    EXPECT_EQ(InputManager::MouseMoved.handlerCount(), before + 2) << "the switched-off camera never started";
    // Handlers left behind by the first load would make this 4 above the earlier count instead of
    // 2.
    load("TurnCameras");
    frames(1);
    EXPECT_EQ(InputManager::MouseMoved.handlerCount(), before + 2);
    rd::Scene::active()->find("/Parked")->setActive(true);
    frames(1);
    EXPECT_EQ(InputManager::MouseMoved.handlerCount(), before + 3);
    load("Empty");
    EXPECT_EQ(InputManager::MouseMoved.handlerCount(), before);
}

TEST_F(CameraControllerTest, ADestroyedCameraStopsListening) {
    load("Empty");
    CameraController& doomed = camera(0.5f);
    CameraController& kept = camera(0);
    frames(1);
    const std::size_t listening = InputManager::MouseMoved.handlerCount();
    rd::Component::destroy(&doomed);
    frames(1);
    EXPECT_EQ(InputManager::MouseMoved.handlerCount(), listening - 1);
    // No frame runs before the check: the handler stores the amount at once. The raise also shows
    // that the event no longer reaches the destroyed camera.
    InputManager::OnMouseMoved(4, 0);
    EXPECT_FLOAT_EQ(kept._xRotation, 4);
}

} // namespace
