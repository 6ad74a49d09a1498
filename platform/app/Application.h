#pragma once

#include "platform/app/CommandLine.h"

#include <functional>
#include <string>
#include <vector>

namespace rd {

struct WindowEvent;

// Runs the game as the command line asks: in a window on the real clock, or headless on the
// simulated clock, optionally driven by a script. Returns the process's exit status.
class Application {
public:
    static int run(const CommandLine& commandLine);

    // Told of every window event after the pointer and keys have been fed to Input (the key
    // bindings and the gamepad use it).
    static std::vector<std::function<void(const WindowEvent&)>>& eventListeners();
};

} // namespace rd
