#include "platform/core/GameObject.h"
#include "platform/render/CameraComponent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayout.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

class CanvasCameraModeTest : public EngineFixture {};

TEST_F(CanvasCameraModeTest, ACameraModeCanvasFillsItsCamerasViewAndGoesWithIt) {
    load("Empty");
    auto& cameraObject = rd::GameObject::create("TutorialCam");
    auto* camera = cameraObject.addComponent<rd::CameraComponent>();
    camera->viewportPosition = {0.5f, 0};
    camera->viewportSize = {0.5f, 1};
    auto* canvas = rd::GameObject::create("Canvas").addComponent<rd::Canvas>();
    canvas->worldCamera = &cameraObject;

    auto root = [] { return rd::CanvasLayout::elements(1280, 720).front().pixels; };
    EXPECT_FLOAT_EQ(root().x, 0) << "overlay: the whole screen";
    canvas->renderMode = rd::CanvasRenderMode::ScreenSpaceCamera;
    EXPECT_FLOAT_EQ(root().x, 640);
    EXPECT_FLOAT_EQ(root().width, 640);
    camera->setEnabled(false);
    EXPECT_TRUE(rd::CanvasLayout::elements(1280, 720).empty()) << "its camera draws nothing, nor does it";
    canvas->worldCamera = nullptr;
    EXPECT_FLOAT_EQ(root().width, 1280) << "without a camera it is an overlay";
}
