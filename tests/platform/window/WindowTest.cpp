/*
 * Opens real offscreen windows and checks what they report, how they pass on a quit request and
 * how a failed opening explains itself. An opening yields either a window or an error text, so the
 * tests look at the window pointer before using it. Where no offscreen context can be had, they
 * skip and show that text.
 */
#include "platform/window/Window.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

rd::WindowConfig offscreenConfig(rd::GraphicsApi api) {
    rd::WindowConfig config;
    // OpensAnOffscreenContextOfEachApi compares the drawable size with these two numbers, so
    // change them together.
    config.width = 320;
    config.height = 200;
    config.offscreen = true;
    config.api = api;
    return config;
}

TEST(Window, OpensAnOffscreenContextOfEachApi) {
    for (auto api : {rd::GraphicsApi::OpenGL33, rd::GraphicsApi::OpenGLES30}) {
        auto opened = rd::Window::open(offscreenConfig(api));
        // Skipping returns from the whole test, so if OpenGL 3.3 can't be opened, OpenGL ES isn't
        // tried.
        if (!opened.window) GTEST_SKIP() << "no offscreen GL context on this machine: " << opened.error;
        EXPECT_TRUE(opened.error.empty());
        EXPECT_TRUE(opened.window->isOffscreen());
        EXPECT_EQ(opened.window->api(), api);
        EXPECT_EQ(opened.window->drawableWidth(), 320);
        EXPECT_EQ(opened.window->drawableHeight(), 200);
        EXPECT_FALSE(opened.window->contextDescription().empty());
    }
}

TEST(Window, HasNoControllerToRumbleWhenNoneIsConnected) {
    auto opened = rd::Window::open(offscreenConfig(rd::GraphicsApi::OpenGL33));
    if (!opened.window) GTEST_SKIP() << "no offscreen GL context on this machine: " << opened.error;
    EXPECT_EQ(opened.window->gamepadCount(), 0);
    EXPECT_FALSE(opened.window->rumble(0.5f, 0.2f));
}

TEST(Window, DeliversAQuitRequestThroughTheEventQueue) {
    auto opened = rd::Window::open(offscreenConfig(rd::GraphicsApi::OpenGL33));
    if (!opened.window) GTEST_SKIP() << "no offscreen GL context on this machine: " << opened.error;
    // Takes out whatever opening the window has queued, so the next poll shows what the request
    // added.
    opened.window->pollEvents();
    opened.window->requestQuit();
    auto events = opened.window->pollEvents();
    // Must stop the test here, since back() on an empty list is undefined.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().type, rd::WindowEvent::Type::Quit);
}

} // namespace

namespace {

// A driver that offers less than the game needs must give a failure that says so, not a crash.
// Mesa can be told to offer an older OpenGL version than it has.
TEST(Window, ExplainsWhenTheDriverCannotOfferTheContextTheGameNeeds) {
    // Set before the windows open, as Mesa reads the overrides from the environment while creating
    // a context.
    setenv("MESA_GL_VERSION_OVERRIDE", "3.0", 1);
    setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
    auto opened = rd::Window::open(offscreenConfig(rd::GraphicsApi::OpenGL33));
    auto es = rd::Window::open(offscreenConfig(rd::GraphicsApi::OpenGLES30));
    // Cleared before the first check, because a skip returns early and would leave the overrides
    // to later tests in this process.
    unsetenv("MESA_GL_VERSION_OVERRIDE");
    unsetenv("MESA_GLES_VERSION_OVERRIDE");
    if (opened.window) GTEST_SKIP() << "this driver ignores the version override";
    EXPECT_NE(opened.error.find("OpenGL 3.3 core"), std::string::npos) << opened.error;
    EXPECT_NE(opened.error.find("RailDrive"), std::string::npos) << opened.error;
    // The ES override may have no effect even where the other one works, so its message is checked
    // only if opening failed.
    if (!es.window) {
        EXPECT_NE(es.error.find("OpenGL ES 3.0"), std::string::npos) << es.error;
    }
}

} // namespace
