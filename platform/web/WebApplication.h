#pragma once

#include "platform/app/CommandLine.h"

namespace rd {

// Runs the game in a browser page: the store's folder is read back from the browser's storage
// first, then each of the page's frame callbacks runs one frame of the game in the canvas
// (WebGL 2, as OpenGL ES 3.0). The run's state lives on the heap, since run() returns to the
// browser at once and the frames come after it.
//
// A page cannot close its own tab, so the game's quit does nothing here beyond one log line.
class WebApplication {
public:
    static int run(const CommandLine& commandLine);
};

} // namespace rd
