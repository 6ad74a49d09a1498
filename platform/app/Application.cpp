#include "platform/app/Application.h"

#include "platform/core/ContentCache.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RunStats.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/script/ScriptRunner.h"
#include "platform/services/ServicesSystem.h"
#include "platform/window/Window.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace rd {
namespace {

int buttonIndex(WindowEvent::Button b) {
    switch (b) {
    case WindowEvent::Button::Left:
        return 0;
    case WindowEvent::Button::Right:
        return 1;
    case WindowEvent::Button::Middle:
        return 2;
    default:
        return -1;
    }
}

// A stick or trigger acts as a pair of buttons (or one): "pad lefty-" is held while the left
// stick is pushed up past half way, "pad righttrigger" while that trigger is pulled past half.
void gamepadAxis(const std::string& control, float value) {
    constexpr float kThreshold = 0.5f;
    const bool trigger = control.find("trigger") != std::string::npos;
    if (trigger) {
        Input::key("pad " + control, value > kThreshold);
        return;
    }
    Input::key("pad " + control + "-", value < -kThreshold);
    Input::key("pad " + control + "+", value > kThreshold);
}

// Hands one window event to Input and to the listeners; false when the window asks to close.
bool deliver(const WindowEvent& e, Engine& engine) {
    using T = WindowEvent::Type;
    switch (e.type) {
    case T::Quit:
        engine.requestQuit();
        return false;
    case T::FocusLost:
    case T::FocusGained:
        Input::focusChanged(e.type == T::FocusGained);
        break;
    case T::PointerDown:
    case T::PointerUp:
        if (e.touch)
            Input::touch(e.finger, e.type == T::PointerDown, {e.x, e.y});
        else if (int b = buttonIndex(e.button); b >= 0)
            Input::pointerButton(b, e.type == T::PointerDown, {e.x, e.y});
        break;
    case T::PointerMove:
        if (e.touch)
            Input::touchMoved(e.finger, {e.x, e.y});
        else
            Input::pointerMoved({e.x, e.y});
        break;
    case T::KeyDown:
        if (!e.repeat) Input::key(e.key, true);
        // Editing keys repeat while held, as they do in any text field.
        if (e.key == "Backspace") Input::textTyped("\b");
        if (e.key == "Return" || e.key == "Keypad Enter") Input::textTyped("\n");
        break;
    case T::KeyUp:
        Input::key(e.key, false);
        break;
    case T::TextInput:
        Input::textTyped(e.text);
        break;
    case T::GamepadButtonDown:
    case T::GamepadButtonUp:
        Input::key("pad " + e.control, e.type == T::GamepadButtonDown);
        break;
    case T::GamepadAxis:
        gamepadAxis(e.control, e.value);
        break;
    default:
        break;
    }
    for (auto& listener : Application::eventListeners())
        listener(e);
    return true;
}

EngineOptions engineOptions(const CommandLine& cl) {
    EngineOptions o;
    o.assetsDir = cl.resolvedAssetsDir();
    o.dataDir = cl.resolvedDataDir();
    o.headless = cl.headless;
    o.render = !cl.headless || cl.render;
    o.frameStep = 1.0 / cl.fps;
    o.seed = cl.seed;
    return o;
}

} // namespace

std::vector<std::function<void(const WindowEvent&)>>& Application::eventListeners() {
    static std::vector<std::function<void(const WindowEvent&)>> listeners;
    return listeners;
}

int Application::run(const CommandLine& cl) {
    const EngineOptions options = engineOptions(cl);
    // The sounds and pictures made on the last launch are read back instead of made again.
    ContentCache::shared().setFolder(ContentCache::defaultFolder());
    std::unique_ptr<Window> window;
    if (options.render) {
        if (!cl.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            std::fprintf(
                stderr,
                "raildrive: no display found; run headless with: raildrive --headless [--script FILE]\n");
            return 1;
        }
        WindowConfig config;
        config.width = cl.windowWidth;
        config.height = cl.windowHeight;
        config.fullscreen = cl.fullscreen;
        config.offscreen = cl.headless;
        config.vsync = !cl.headless;
        auto opened = Window::open(config);
        if (!opened.window) {
            std::fprintf(stderr, "raildrive: %s\n", opened.error.c_str());
            return 1;
        }
        window = std::move(opened.window);
    }
    Screen::setSize(window ? window->drawableWidth() : cl.windowWidth,
                    window ? window->drawableHeight() : cl.windowHeight);
    Engine engine(options);
    Random::seed(options.seed ? *options.seed : Random::seedFromDevice());
    if (window) {
        // A short buzz on the gamepad where one is attached; otherwise the device logs it.
        Window* w = window.get();
        ServicesSystem::device().setVibrationHandler([w] {
            if (!w->rumble(0.8f, 0.4f)) Log::info("device: vibrate (no gamepad attached)");
        });
    }
    std::string error;
    if (!engine.start(cl.scene, error)) {
        Log::error(error);
        return 1;
    }

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bool textInputOn = true; // the windowing library starts with it on
    auto runFrame = [&] {
        double step = options.frameStep;
        if (!cl.headless) {
            const auto now = Clock::now();
            step = std::min(std::chrono::duration<double>(now - last).count(), Time::kMaxFrameStep);
            last = now;
        }
        if (window && textInputOn != Input::textInputWanted()) {
            textInputOn = Input::textInputWanted();
            window->setTextInput(textInputOn);
        }
        if (window)
            while (auto e = window->pollEvent()) {
                if (e->type == WindowEvent::Type::KeyDown && e->key == "F11" && !e->repeat)
                    window->toggleFullscreen();
                deliver(*e, engine);
            }
        const auto workBegins = Clock::now();
        engine.frame(step);
        if (window) {
            Screen::setSize(window->drawableWidth(), window->drawableHeight());
            if (auto* render = engine.system<RenderSystem>())
                render->setFrameSize(Screen::width(), Screen::height());
            engine.render();
        }
        RunStats::current().addFrame(
            std::chrono::duration<double, std::milli>(Clock::now() - workBegins).count());
        if (window) window->swapBuffers();
    };
    auto ended = [&] {
        return engine.quitRequested() || (cl.maxSeconds && Time::unscaledTime() >= *cl.maxSeconds - 1e-9);
    };

    int status = 0;
    if (!cl.script.empty()) {
        std::ifstream script(cl.script);
        ScriptRunner::Host host{runFrame, ended, [&](const std::string& file) -> std::string {
                                    auto* render = engine.system<RenderSystem>();
                                    if (!window || !render) return "no renderer runs (start with --render)";
                                    return render->screenshot(file);
                                }};
        ScriptRunner runner(host, std::cout);
        status = runner.run(script, cl.script) ? 0 : 1;
    } else {
        while (!ended())
            runFrame();
    }
    engine.shutdown();
    if (cl.stats) std::printf("stats: %s\n", RunStats::current().summary().c_str());
    return status;
}

} // namespace rd
