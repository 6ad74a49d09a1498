#pragma once

#include "platform/render/GlRenderer.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

// A small offscreen window with a renderer on it, for tests that look at drawn pixels. Tests
// skip, saying why, on a machine that offers no GL context at all.
class OffscreenRendering : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    void SetUp() override {
        rd::WindowConfig config;
        config.width = kWidth;
        config.height = kHeight;
        config.offscreen = true;
        config.api = api;
        auto opened = rd::Window::open(config);
        if (!opened.window) GTEST_SKIP() << "no offscreen GL context: " << opened.error;
        window = std::move(opened.window);
        std::string error;
        renderer = rd::GlRenderer::create(window->api(), &error);
        ASSERT_TRUE(renderer) << error;
    }

    void TearDown() override {
        renderer.reset();
        window.reset();
    }

    // Averages the colour of a small square of the frame around (x, y).
    static rd::Color average(const rd::Image& image, int x, int y, int radius = 2) {
        rd::Color sum{0, 0, 0, 0};
        int n = 0;
        for (int yy = y - radius; yy <= y + radius; ++yy)
            for (int xx = x - radius; xx <= x + radius; ++xx, ++n) {
                rd::Color c = image.pixel(xx, yy);
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
            }
        return {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
    }

    static float distance(rd::Color a, rd::Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }

    rd::GraphicsApi api = rd::GraphicsApi::OpenGL33;
    std::unique_ptr<rd::Window> window;
    std::unique_ptr<rd::GlRenderer> renderer;
};
