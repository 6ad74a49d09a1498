/*
 * Opens an SDL window with an OpenGL context and turns SDL's events into the game's own
 * WindowEvent values. Window::open picks a video driver, starts SDL, tries one or two framebuffer
 * set-ups, checks the context's version and hands a finished Impl to the Window. From then on
 * pollEvent() feeds SDL's queue through Impl::translate, which passes window, touch and controller
 * events to helpers and reports positions in drawable pixels. The map of open controllers changes
 * only while events are polled, and rumble() and gamepadCount() read it.
 */
#include "platform/window/Window.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/window/AppIcon.h"
#include "platform/window/DriverLibraries.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <epoxy/gl.h>
#include <map>

namespace rd {
namespace {

// Tells whether an X or Wayland display is named in the environment. A variable that is set but
// empty counts as unset; no connection is tried.
bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// Chooses the video driver before the video subsystem starts. Without a display SDL would try
// each driver in turn and report the last failure (a misleading Wayland error), so the
// offscreen driver is named outright.
void chooseVideoDriver(const WindowConfig& config) {
    if (config.offscreen) {
        // Override priority is needed here: SDL ignores a hint of normal priority when the
        // environment variable of the same name is set, so SDL_VIDEODRIVER would otherwise win
        // over the configuration.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        return;
    }
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // A driver named in the environment is left to SDL, even with no display. The browser build
    // relies on this: WebApplication::run sets SDL_VIDEODRIVER to "emscripten", and without it a
    // page, having neither display variable, would end up offscreen.
    if ((!chosen || !*chosen) && !hasDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

const char* apiName(GraphicsApi api) {
    return api == GraphicsApi::OpenGL33 ? "OpenGL 3.3 core" : "OpenGL ES 3.0";
}

// Sets what the next window and context should be like. SDL keeps these attributes globally and
// reads them while creating the window, so this has to run before SDL_CreateWindow. The reset at
// the start keeps one attempt's values from leaking into the next.
void requestContext(GraphicsApi api, int multisamples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, std::max(multisamples, 0));
    if (api == GraphicsApi::OpenGL33) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

// A driver may hand out a different context from the one requested, so kind and version are both
// checked. The version is ten times the major number plus the minor, so 3.3 gives 33. The context
// must be current by now, since epoxy asks it. In the browser the shim's fixed answers (not
// desktop, 30) pass for OpenGL ES.
bool contextIsRecentEnough(GraphicsApi api) {
    if (api == GraphicsApi::OpenGL33) return epoxy_is_desktop_gl() && epoxy_gl_version() >= 33;
    return !epoxy_is_desktop_gl() && epoxy_gl_version() >= 30;
}

// glGetString returns null on an error, and a std::string must not be built from null, hence the
// fallback word.
std::string glString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "unknown";
}

// SDL's axis range is lopsided, -32768 to 32767. Dividing by 32767 makes full right exactly 1, and
// the clamp brings full left, about -1.00003, back to -1.
float axisValue(Sint16 raw) {
    return std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
}

WindowEvent::Button buttonFromSdl(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return WindowEvent::Button::Left;
    case SDL_BUTTON_MIDDLE:
        return WindowEvent::Button::Middle;
    case SDL_BUTTON_RIGHT:
        return WindowEvent::Button::Right;
    default:
        return WindowEvent::Button::None;
    }
}

} // namespace

// Owns the SDL handles as raw pointers. Window::open creates it as soon as the video system runs,
// so each failure after that point cleans up simply by returning and letting the destructor run.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GraphicsApi api = GraphicsApi::OpenGL33;
    bool offscreen = false;
    std::map<SDL_JoystickID, SDL_GameController*> gamepads;

    // The order matters: controllers are closed while their subsystem still runs, the driver's
    // libraries are pinned before deleting the context can unload them, and the context goes
    // before its window. The subsystems stop last. Either handle may be null after a failed
    // opening.
    ~Impl() {
        for (auto& [id, pad] : gamepads)
            SDL_GameControllerClose(pad);
        DriverLibraries::keepLoadedUntilExit();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    }

    // Drawable pixels per window point, taken from the widths alone: 2560 pixels over 1280 points
    // gives 2. A window of zero width gives 1 instead of a division by zero.
    float scale() const {
        int points = 0, pixels = 0, h = 0;
        SDL_GetWindowSize(window, &points, &h);
        SDL_GL_GetDrawableSize(window, &pixels, &h);
        return points > 0 ? float(pixels) / float(points) : 1.0f;
    }

    void drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window, &w, &h); }

    std::optional<WindowEvent> translate(const SDL_Event& e);
    std::optional<WindowEvent> translateWindowEvent(const SDL_WindowEvent& e);
    std::optional<WindowEvent> translateTouch(const SDL_TouchFingerEvent& e, WindowEvent::Type type);
    std::optional<WindowEvent> gamepadAdded(int deviceIndex);
    std::optional<WindowEvent> gamepadRemoved(SDL_JoystickID id);
};

WindowOpenResult Window::open(const WindowConfig& config) {
    chooseVideoDriver(config);
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // fingers are translated once, as pointers
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return {nullptr,
                format("Window \"{}\": the video system did not start: {}", config.title, SDL_GetError())};
    // Missing controller support is only logged, because the game can still be played with the
    // other input devices; a missing video system above ends the opening.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::error(
            format("Window \"{}\": game controllers are unavailable: {}", config.title, SDL_GetError()));

    auto impl = std::make_unique<Impl>();
    impl->api = config.api;
    // Asks SDL which driver is really running instead of trusting config.offscreen, because
    // chooseVideoDriver or the environment may have selected the offscreen one without it. The
    // hidden flag, multisampling and vsync all follow from this answer.
    impl->offscreen =
        std::string_view(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") == "offscreen";
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (impl->offscreen) flags |= SDL_WINDOW_HIDDEN;
    // A request for 4 samples leads to the attempts 4 and then 0, one for 20 is cut to 16 first,
    // and offscreen there is a single attempt with 0.
    const int samples = impl->offscreen ? 0 : std::clamp(config.multisamples, 0, 16);
    // With multisampling first, and without it when the driver has no such surface.
    const std::vector<int> attempts = samples > 0 ? std::vector<int>{samples, 0} : std::vector<int>{0};
    for (int attempt : attempts) {
        requestContext(config.api, attempt);
        impl->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(1, config.width), std::max(1, config.height), flags);
        if (!impl->window) continue;
        // Creating the context also makes it current, which the version check and the glString
        // calls below depend on.
        impl->context = SDL_GL_CreateContext(impl->window);
        DriverLibraries::keepLoadedUntilExit(); // before a failed attempt's window unloads them
        if (impl->context) break;
        // The framebuffer format belongs to the window, so the next attempt needs a new one.
        // Clearing the pointer tells the check after the loop that nothing was opened and keeps
        // the destructor from destroying the window twice.
        SDL_DestroyWindow(impl->window);
        impl->window = nullptr;
    }
    if (!impl->window)
        return {nullptr,
                format("Window \"{}\": the {} window could not be created on the \"{}\" video driver: {}",
                       config.title, apiName(config.api), SDL_GetCurrentVideoDriver(), SDL_GetError())};
    if (!impl->context)
        return {nullptr, format("Window \"{}\": no {} context could be created: {}", config.title,
                                apiName(config.api), SDL_GetError())};
    if (!contextIsRecentEnough(config.api))
        return {nullptr,
                format("Window \"{}\": the graphics driver offers only \"{}\" ({}), but the game needs {}",
                       config.title, glString(GL_VERSION), glString(GL_RENDERER), apiName(config.api))};

    auto pixels = appIconPixels();
    // The surface borrows the vector's memory instead of copying it, so pixels must outlive it.
    // One row is 32 pixels of 4 bytes, 128 bytes. SDL_SetWindowIcon takes its own copy, which is
    // why the surface can be freed right away.
    if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kIconSize, kIconSize, 32,
                                                               kIconSize * 4, SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(impl->window, icon);
        SDL_FreeSurface(icon);
    }

    // The constructor is private, so std::make_unique cannot reach it and the new is written out.
    std::unique_ptr<Window> window(new Window(std::move(impl)));
    window->setVsync(config.vsync && !window->isOffscreen());
    return {std::move(window), {}};
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

// Events the game has no use for are dropped inside the loop, not returned as nothing. An empty
// result therefore means the queue is drained, and pollEvents() can stop at the first one without
// leaving events behind.
std::optional<WindowEvent> Window::pollEvent() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (auto translated = impl_->translate(e)) return translated;
    }
    return std::nullopt;
}

std::vector<WindowEvent> Window::pollEvents() {
    std::vector<WindowEvent> events;
    while (auto e = pollEvent())
        events.push_back(std::move(*e));
    return events;
}

// Turns one SDL event into the game's form, or nothing if it is to be ignored. SDL gives mouse
// positions in window points, so they and their deltas are multiplied by the scale: x = 400 at
// scale 2 becomes 800. That puts them in the same drawable pixels as touches and the Resized size.
std::optional<WindowEvent> Window::Impl::translate(const SDL_Event& e) {
    WindowEvent out;
    const float s = scale();
    switch (e.type) {
    case SDL_QUIT:
        out.type = WindowEvent::Type::Quit;
        return out;
    case SDL_WINDOWEVENT:
        return translateWindowEvent(e.window);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Mouse events that SDL makes up from a finger are skipped, since the finger arrives by
        // itself as a pointer; otherwise one tap would count twice.
        if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        out.type =
            e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::PointerDown : WindowEvent::Type::PointerUp;
        out.x = float(e.button.x) * s;
        out.y = float(e.button.y) * s;
        out.button = buttonFromSdl(e.button.button);
        return out;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        out.type = WindowEvent::Type::PointerMove;
        out.x = float(e.motion.x) * s;
        out.y = float(e.motion.y) * s;
        out.deltaX = float(e.motion.xrel) * s;
        out.deltaY = float(e.motion.yrel) * s;
        // A move has no button of its own, so this field tells whether the left one is held during
        // it. Other held buttons are reported as None.
        out.button =
            (e.motion.state & SDL_BUTTON_LMASK) ? WindowEvent::Button::Left : WindowEvent::Button::None;
        return out;
    case SDL_FINGERDOWN:
        return translateTouch(e.tfinger, WindowEvent::Type::PointerDown);
    case SDL_FINGERUP:
        return translateTouch(e.tfinger, WindowEvent::Type::PointerUp);
    case SDL_FINGERMOTION:
        return translateTouch(e.tfinger, WindowEvent::Type::PointerMove);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        out.type = e.type == SDL_KEYDOWN ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
        out.key = SDL_GetKeyName(e.key.keysym.sym);
        // The key name above follows the keyboard layout, while the scan code stands for the key's
        // physical place and stays the same across layouts.
        out.scanCode = int(e.key.keysym.scancode);
        out.repeat = e.key.repeat != 0;
        return out;
    case SDL_TEXTINPUT:
        out.type = WindowEvent::Type::TextInput;
        out.text = e.text.text;
        return out;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        out.type = e.type == SDL_CONTROLLERBUTTONDOWN ? WindowEvent::Type::GamepadButtonDown
                                                      : WindowEvent::Type::GamepadButtonUp;
        out.gamepad = int(e.cbutton.which);
        const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button));
        // SDL returns null for a button it has no name for; the number then serves as the name, so
        // the event still says which control it was. Axes below do the same.
        out.control = name ? name : format("button{}", e.cbutton.button);
        out.value = e.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f;
        return out;
    }
    case SDL_CONTROLLERAXISMOTION: {
        out.type = WindowEvent::Type::GamepadAxis;
        out.gamepad = int(e.caxis.which);
        const char* name = SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(e.caxis.axis));
        out.control = name ? name : format("axis{}", e.caxis.axis);
        out.value = axisValue(e.caxis.value);
        return out;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // The same field means two things: for an added device it is an index into the current
        // device list, for a removed one the instance id. Only the instance id stays fixed while
        // devices come and go, so it is the key of the gamepads map.
        return gamepadAdded(e.cdevice.which);
    case SDL_CONTROLLERDEVICEREMOVED:
        return gamepadRemoved(e.cdevice.which);
    default:
        return std::nullopt;
    }
}

std::optional<WindowEvent> Window::Impl::translateWindowEvent(const SDL_WindowEvent& e) {
    WindowEvent out;
    switch (e.event) {
    // SDL sends this for size changes made by the user and by the program alike. The event's own
    // numbers are window points, so the size in pixels is read from the drawable instead.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        out.type = WindowEvent::Type::Resized;
        drawableSize(out.width, out.height);
        return out;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        out.type = WindowEvent::Type::FocusLost;
        return out;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        out.type = WindowEvent::Type::FocusGained;
        return out;
    case SDL_WINDOWEVENT_CLOSE:
        out.type = WindowEvent::Type::Quit;
        return out;
    default:
        return std::nullopt;
    }
}

// SDL gives finger positions and movements as fractions of the window, so they are multiplied by
// the drawable size: 0.5 across 2560 pixels is 1280. The pixel scale must not be applied on top. A
// finger acts as the left button, with the touch flag and finger id to tell it from a mouse.
std::optional<WindowEvent> Window::Impl::translateTouch(const SDL_TouchFingerEvent& e,
                                                        WindowEvent::Type type) {
    int w = 0, h = 0;
    drawableSize(w, h);
    WindowEvent out;
    out.type = type;
    out.x = e.x * float(w);
    out.y = e.y * float(h);
    out.deltaX = e.dx * float(w);
    out.deltaY = e.dy * float(h);
    out.button = WindowEvent::Button::Left;
    out.touch = true;
    out.finger = e.fingerId;
    return out;
}

std::optional<WindowEvent> Window::Impl::gamepadAdded(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::error(format("Window: game controller {} could not be opened: {}", deviceIndex, SDL_GetError()));
        return std::nullopt;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // Opening a controller that is already open returns the same object with its reference count
    // raised. The close here only undoes the open above; the entry in the map stays valid.
    if (gamepads.contains(id)) {
        SDL_GameControllerClose(pad); // already open: SDL reports pads present at start twice
        return std::nullopt;
    }
    gamepads[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    Log::info(format("Game controller connected: {}", name ? name : "unnamed"));
    WindowEvent out;
    out.type = WindowEvent::Type::GamepadAdded;
    out.gamepad = int(id);
    out.control = name ? name : "";
    return out;
}

// An id that is not in the map, such as that of a pad that failed to open, yields no event, so a
// GamepadRemoved always has an earlier GamepadAdded. The pad is closed before its entry goes, as
// the map holds the only pointer to it.
std::optional<WindowEvent> Window::Impl::gamepadRemoved(SDL_JoystickID id) {
    auto found = gamepads.find(id);
    if (found == gamepads.end()) return std::nullopt;
    SDL_GameControllerClose(found->second);
    gamepads.erase(found);
    WindowEvent out;
    out.type = WindowEvent::Type::GamepadRemoved;
    out.gamepad = int(id);
    return out;
}

void Window::swapBuffers() {
    SDL_GL_SwapWindow(impl_->window);
}

void Window::requestQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void Window::toggleFullscreen() {
    setFullscreen(!isFullscreen());
}

void Window::setFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::error(
            format("Window: switching fullscreen {} failed: {}", fullscreen ? "on" : "off", SDL_GetError()));
}

bool Window::isFullscreen() const {
    // SDL's desktop fullscreen value contains this bit, so the test also holds for the mode
    // setFullscreen uses.
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    impl_->drawableSize(w, h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    impl_->drawableSize(w, h);
    return h;
}

int Window::windowWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return w;
}

int Window::windowHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return h;
}

float Window::pixelScale() const {
    return impl_->scale();
}
GraphicsApi Window::api() const {
    return impl_->api;
}
bool Window::isOffscreen() const {
    return impl_->offscreen;
}

std::string Window::contextDescription() const {
    return glString(GL_VERSION) + " / " + glString(GL_RENDERER);
}

void Window::setVsync(bool vsync) {
    if (!vsync) {
        SDL_GL_SetSwapInterval(0);
        return;
    }
    // An interval of -1 asks for adaptive vsync, where a late frame is shown at once instead of
    // waiting for the next refresh. Plain vsync, 1, is tried only if that is refused, and the
    // message appears only when both are.
    if (SDL_GL_SetSwapInterval(-1) != 0 && SDL_GL_SetSwapInterval(1) != 0)
        Log::info(format("Window: vsync is not available: {}", SDL_GetError()));
}

void Window::setTitle(const std::string& title) {
    SDL_SetWindowTitle(impl_->window, title.c_str());
}

void Window::setTextInput(bool enabled) {
    if (enabled)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// Clamping comes before the conversions, since turning an out-of-range float into an integer is
// undefined. Strength 0.5 becomes level 32767 and 2.5 seconds become 2500 ms; times above a minute
// are cut to 60000 ms. Both motors get the same level. The |= does not short-circuit, so each pad
// is driven even after one has succeeded.
bool Window::rumble(float strength, float seconds) {
    const auto level = Uint16(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    const auto ms = Uint32(std::clamp(seconds, 0.0f, 60.0f) * 1000.0f);
    bool any = false;
    for (auto& [id, pad] : impl_->gamepads)
        any |= SDL_GameControllerRumble(pad, level, level, ms) == 0;
    return any;
}

// Counts the pads opened so far. They are opened while events are polled, so the count is 0 until
// the first poll, even with a pad plugged in.
int Window::gamepadCount() const {
    return int(impl_->gamepads.size());
}

} // namespace rd
