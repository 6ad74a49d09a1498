#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "support/EngineFixture.h"

// A headless engine with an empty scene, a 1280x720 screen and one canvas of the same size,
// so that canvas units are screen pixels (y up in the layout, down on the screen: an element
// at anchored position (x, y) has its middle at screen point (640 + x, 360 - y)).
class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        rd::Screen::setSize(1280, 720);
        settleInput();
        freshScene();
    }
    // An empty scene with the canvas alone.
    void freshScene() {
        load("Empty");
        canvas = &rd::GameObject::create("Canvas");
        canvas->addComponent<rd::Canvas>();
    }
    void TearDown() override {
        settleInput();
        rd::Screen::setSize(1280, 720);
        EngineFixture::TearDown();
    }

    // Nothing held, nothing typed: Input outlives the engines of earlier tests.
    static void settleInput() {
        rd::Input::releaseAll();
        rd::Input::endFrame();
    }

    // An element of `size` centred at `at` (canvas units from the parent's middle).
    rd::GameObject& element(const std::string& name, rd::Vec2 at, rd::Vec2 size,
                            rd::GameObject* parent = nullptr) {
        rd::GameObject& o = rd::GameObject::create(name, parent ? parent : canvas);
        auto* rt = o.addComponent<rd::RectTransform>();
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        return o;
    }
    // The screen point of a canvas position, with the canvas as above.
    static rd::Vec2 screen(rd::Vec2 canvasPoint) { return {640 + canvasPoint.x, 360 - canvasPoint.y}; }

    void press(rd::Vec2 at) {
        rd::Input::pointerButton(0, true, screen(at));
        frames(1);
    }
    void moveTo(rd::Vec2 at) {
        rd::Input::pointerMoved(screen(at));
        frames(1);
    }
    void release(rd::Vec2 at) {
        rd::Input::pointerButton(0, false, screen(at));
        frames(1);
    }
    void tap(rd::Vec2 at) {
        press(at);
        release(at);
    }

    rd::GameObject* canvas = nullptr;
};
