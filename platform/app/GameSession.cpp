/*
 * Opens a window when frames are drawn, starts the engine and advances both one frame at a time.
 * open() builds the session in stages and hands it over only once the first scene has started.
 * Each frame() then feeds window events to Input and the listeners, steps the engine, draws and
 * swaps, whether a loop or a script calls it. ended() tells the driver when to stop, and finish()
 * shuts the engine down once, however often it is called.
 */
#include "platform/app/GameSession.h"

#include "platform/app/Application.h"
#include "platform/core/ContentCache.h"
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

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace rd {
namespace {

// Maps a button to the index Input expects; other buttons give -1, which deliver() drops before it
// reaches Input.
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
    // Both halves are reported on every movement, so leaving one side releases it. At -0.7 the "-"
    // key is held and "+" is up; at 0.2 both are up.
    Input::key("pad " + control + "-", value < -kThreshold);
    Input::key("pad " + control + "+", value > kThreshold);
}

// Hands one window event to Input and to the listeners; false when the window asks to close.
bool deliver(const WindowEvent& e, Engine& engine) {
    using T = WindowEvent::Type;
    switch (e.type) {
    case T::Quit:
        // The early return means that listeners are not told of a quit. The request itself is seen
        // through ended().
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
        // Only the first press counts as a key going down; the system's repeats would otherwise
        // look like new presses.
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
    // A windowed run draws in any case; a headless one only when --render asks for it.
    o.render = !cl.headless || cl.render;
    o.frameStep = 1.0 / cl.fps;
    o.seed = cl.seed;
    return o;
}

} // namespace

GameSession::GameSession(const CommandLine& commandLine)
    : commandLine_(commandLine), lastFrame_(std::chrono::steady_clock::now()) {}

// Ends a session its owner did not finish. The members then go in reverse order of declaration, so
// the engine is destroyed before the window.
GameSession::~GameSession() {
    finish(0);
}

std::unique_ptr<GameSession> GameSession::open(const CommandLine& cl, const SessionPlatform& platform,
                                               int& status) {
    // Failure is assumed from the start, so each early return below leaves status at 1; it becomes
    // 0 only when the session is ready.
    status = 1;
    std::unique_ptr<GameSession> session(new GameSession(cl));
    const EngineOptions options = engineOptions(cl);
    // The sounds and pictures made on the last launch are read back instead of made again.
    if (platform.contentCache) ContentCache::shared().setFolder(ContentCache::defaultFolder());
    if (options.render) {
        // Either variable is enough, X11's or Wayland's. A headless run that draws skips this test
        // because its window is offscreen.
        if (platform.needsDisplay && !cl.headless && !std::getenv("DISPLAY") &&
            !std::getenv("WAYLAND_DISPLAY")) {
            std::fprintf(
                stderr,
                "raildrive: no display found; run headless with: raildrive --headless [--script FILE]\n");
            return nullptr;
        }
        WindowConfig config;
        config.width = cl.windowWidth;
        config.height = cl.windowHeight;
        config.fullscreen = cl.fullscreen;
        config.offscreen = cl.headless;
        config.vsync = platform.vsync && !cl.headless;
        config.api = platform.api;
        auto opened = Window::open(config);
        if (!opened.window) {
            std::fprintf(stderr, "raildrive: %s\n", opened.error.c_str());
            return nullptr;
        }
        session->window_ = std::move(opened.window);
    }
    Window* window = session->window_.get();
    // The drawable size may differ from the requested window size, so the window's own answer is
    // used where there is one. This comes before the engine starts, so the first scene already
    // sees the right size.
    Screen::setSize(window ? window->drawableWidth() : cl.windowWidth,
                    window ? window->drawableHeight() : cl.windowHeight);
    session->engine_ = std::make_unique<Engine>(options);
    // Seeding comes before start(), so random numbers drawn while the first scene loads follow
    // --seed too.
    Random::seed(options.seed ? *options.seed : Random::seedFromDevice());
    if (window) {
        // A short buzz on the gamepad where one is attached; otherwise the device logs it.
        ServicesSystem::device().setVibrationHandler([window] {
            if (!window->rumble(0.8f, 0.4f)) Log::info("device: vibrate (no gamepad attached)");
        });
    }
    std::string error;
    if (!session->engine_->start(cl.scene, error)) {
        Log::error(error);
        session->finished_ = true; // nothing started that a shutdown would end
        return nullptr;
    }
    // The clock starts again here so that the time spent loading the first scene does not count as
    // part of the first frame.
    session->lastFrame_ = std::chrono::steady_clock::now();
    status = 0;
    return session;
}

void GameSession::frame() {
    using Clock = std::chrono::steady_clock;
    Engine& engine = *engine_;
    Window* window = window_.get();
    double step = engine.options().frameStep;
    if (!commandLine_.headless) {
        const auto now = Clock::now();
        // A long pause, such as a stalled window, is cut to kMaxFrameStep so the game does not
        // leap ahead. A headless run keeps the fixed step, 1/60 s by default, however long the
        // frame really takes.
        step = std::min(std::chrono::duration<double>(now - lastFrame_).count(), Time::kMaxFrameStep);
        lastFrame_ = now;
    }
    // The window is told only when the wish changes. The flag starts as true, so a game that wants
    // no text turns it off on its first frame.
    if (window && textInputOn_ != Input::textInputWanted()) {
        textInputOn_ = Input::textInputWanted();
        window->setTextInput(textInputOn_);
    }
    // The whole queue is emptied before the step, so the engine sees all input that has arrived.
    // F11 is handled here and still goes on to deliver().
    if (window)
        while (auto e = window->pollEvent()) {
            if (e->type == WindowEvent::Type::KeyDown && e->key == "F11" && !e->repeat)
                window->toggleFullscreen();
            deliver(*e, engine);
        }
    const auto workBegins = Clock::now();
    engine.frame(step);
    if (window) {
        // The size is read again each frame, before drawing, because the events above may have
        // resized the window or toggled fullscreen.
        Screen::setSize(window->drawableWidth(), window->drawableHeight());
        if (auto* render = engine.system<RenderSystem>())
            render->setFrameSize(Screen::width(), Screen::height());
        engine.render();
    }
    // The time is taken before the swap, so waiting for the display's refresh does not count as
    // work. Event handling is left out as well.
    RunStats::current().addFrame(
        std::chrono::duration<double, std::milli>(Clock::now() - workBegins).count());
    if (window) window->swapBuffers();
}

bool GameSession::ended() const {
    // The small margin absorbs rounding: sixty steps of 1/60 s may add up to just under 1, which
    // would otherwise cost one more frame with --max-seconds 1.
    return engine_->quitRequested() ||
           (commandLine_.maxSeconds && Time::unscaledTime() >= *commandLine_.maxSeconds - 1e-9);
}

int GameSession::runScript() {
    std::ifstream script(commandLine_.script);
    // The runner drives the session only through these callbacks, so scripted frames take the same
    // path as played ones. They capture this session, which must outlive the runner.
    ScriptRunner::Host host{[this] { frame(); }, [this] { return ended(); },
                            [this](const std::string& file) -> std::string {
                                auto* render = engine_->system<RenderSystem>();
                                if (!window_ || !render) return "no renderer runs (start with --render)";
                                return render->screenshot(file);
                            }};
    ScriptRunner runner(host, std::cout);
    return runner.run(script, commandLine_.script) ? 0 : 1;
}

int GameSession::finish(int status) {
    if (finished_ || !engine_) return status;
    // Set before the shutdown, so the call from the destructor finds the work done and the
    // statistics print once.
    finished_ = true;
    engine_->shutdown();
    if (commandLine_.stats) std::printf("stats: %s\n", RunStats::current().summary().c_str());
    return status;
}

} // namespace rd
