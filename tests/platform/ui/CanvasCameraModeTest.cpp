/*
 * Checks which part of a 1280x720 screen a canvas is laid out in. One test ties a canvas to a
 * camera and follows it through the camera's viewport, the camera being disabled and the camera
 * being taken away. The other reserves a strip for a banner and compares an ordinary canvas with
 * the one that draws the banner.
 */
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
    // The right half of the screen: the view starts at 0.5 * 1280 = 640 and is 640 pixels wide.
    camera->viewportPosition = {0.5f, 0};
    camera->viewportSize = {0.5f, 1};
    auto* canvas = rd::GameObject::create("Canvas").addComponent<rd::Canvas>();
    canvas->worldCamera = &cameraObject;

    // Lays the canvas out anew at each call, so every check sees the settings as they are at that
    // moment. front() needs at least one element, which is why the disabled camera is checked with
    // empty() instead.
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

TEST_F(CanvasCameraModeTest, AShownBannerKeepsEveryOtherOverlayAboveItsStrip) {
    load("Empty");
    auto* game = rd::GameObject::create("Interface").addComponent<rd::Canvas>();
    auto* ads = rd::GameObject::create("Ads").addComponent<rd::Canvas>();
    ads->drawsBanner = true;
    ads->sortingOrder = 1;
    auto pixels = [](const rd::Canvas& canvas) {
        return rd::CanvasLayout::locate(canvas.gameObject(), 1280, 720)->pixels;
    };
    // Leaves 720 - 90 = 630 pixels of height to the other canvas, whose scale shrinks to 630 / 720
    // = 0.875.
    rd::Canvas::setBannerSpace(90);
    EXPECT_FLOAT_EQ(pixels(*game).height, 630) << "laid out above the banner";
    EXPECT_FLOAT_EQ(rd::CanvasLayout::locate(game->gameObject(), 1280, 720)->scale, 630.0f / 720)
        << "smaller, as on a wider screen, so nothing overlaps";
    EXPECT_FLOAT_EQ(pixels(*ads).height, 720) << "the banner's own canvas keeps the whole screen";
    // The space is set for the class and not for one canvas, so it is given back here.
    rd::Canvas::setBannerSpace(0);
    EXPECT_FLOAT_EQ(pixels(*game).height, 720);
}
