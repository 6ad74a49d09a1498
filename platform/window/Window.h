#pragma once

#include "platform/render/GraphicsApi.h"
#include "platform/window/WindowEvent.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rd {

struct WindowConfig {
    std::string title = "RailDrive";
    int width = 1280; // in window points; the drawable may be larger on high-DPI screens
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    // No display needed: the context draws into an offscreen surface (EGL on a software
    // rasteriser when there is no GPU). Chosen automatically when there is no display.
    bool offscreen = false;
    GraphicsApi api = GraphicsApi::OpenGL33;
    // Multisampling of the window's own framebuffer; dropped if the driver refuses it, and not
    // used offscreen. Off by default: the renderer multisamples the 3D view itself, as the
    // run's render quality says (RenderQuality), and the interface needs none.
    int multisamples = 0;
};

class Window;

// What opening a window gives: the window, or the reason there is none.
struct WindowOpenResult {
    std::unique_ptr<Window> window;
    std::string error;
};

// The game's one window with its OpenGL context, its input devices (keyboard, mouse, touch,
// game controllers) and the controller rumble. Only one may be open at a time.
class Window {
public:
    // Opens the window and makes its context current. Never throws: on failure the result
    // holds no window and an error that says which step failed and why.
    static WindowOpenResult open(const WindowConfig& config);

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The next pending event, or nothing when the queue is empty.
    std::optional<WindowEvent> pollEvent();
    std::vector<WindowEvent> pollEvents();

    void swapBuffers();
    // Asks the game to quit the way the desktop's close button does: a Quit event follows.
    void requestQuit();

    void toggleFullscreen();
    void setFullscreen(bool fullscreen);
    bool isFullscreen() const;

    // The size the renderer draws at, in pixels, and the window's size in points.
    int drawableWidth() const;
    int drawableHeight() const;
    int windowWidth() const;
    int windowHeight() const;
    // Drawable pixels per window point (2 on a typical high-DPI screen).
    float pixelScale() const;

    GraphicsApi api() const;
    bool isOffscreen() const;
    // The context's own description, e.g. "4.5 (Core Profile) Mesa 22.3.6 / llvmpipe".
    std::string contextDescription() const;

    void setVsync(bool vsync);
    void setTitle(const std::string& title);
    // Starts or stops delivering TextInput events (for text fields).
    void setTextInput(bool enabled);

    // Vibrates every connected controller that can, strength in [0, 1], for the given time.
    // Returns false when no connected controller can rumble.
    bool rumble(float strength, float seconds);
    int gamepadCount() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace rd
