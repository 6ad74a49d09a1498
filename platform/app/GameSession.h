#pragma once

#include "platform/app/CommandLine.h"
#include "platform/render/GraphicsApi.h"

#include <chrono>
#include <memory>
#include <string>

namespace rd {

class Engine;
class Window;

// What the platform running the game asks of a session beyond the command line.
struct SessionPlatform {
    GraphicsApi api = GraphicsApi::OpenGL33;
    // The desktop needs a display for a window; the browser always has its canvas.
    bool needsDisplay = true;
    // The drawing context follows the display's refresh; the browser paces frames itself.
    bool vsync = true;
    // The sounds and pictures made on one launch are kept in the user's cache folder for the
    // next; the browser's files live in its memory, where they would only be a second copy.
    bool contentCache = true;
};

// One run of the game as the command line asks: the window (when frames are drawn), the engine
// and the frame loop's state, owned together so that whoever drives the frames — the desktop's
// loop, the browser's frame callback — keeps it alive on the heap for as long as frames come.
class GameSession {
public:
    // Opens the window and starts the engine on the first scene. On failure it prints why and
    // returns null, with the process's exit status in `status`.
    static std::unique_ptr<GameSession> open(const CommandLine& commandLine, const SessionPlatform& platform,
                                             int& status);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // One frame: the window's events, the engine's step (real time in a window, the simulated
    // clock headless), drawing and the swap.
    void frame();
    // The game asked to quit, or the run's time limit (--max-seconds) is up.
    bool ended() const;
    // Runs the command line's script to its end; its exit status.
    int runScript();
    // Ends the run cleanly (the scene goes, the store commits); returns `status`.
    int finish(int status);

    Engine& engine() { return *engine_; }
    Window* window() { return window_.get(); }

private:
    GameSession(const CommandLine& commandLine);

    CommandLine commandLine_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Engine> engine_;
    std::chrono::steady_clock::time_point lastFrame_;
    bool textInputOn_ = true; // the windowing library starts with it on
    bool finished_ = false;
};

} // namespace rd
