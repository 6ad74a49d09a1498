#pragma once

namespace rd {

// Whether the platform lets the game start threads of its own. The desktop does; the browser's
// page has one thread only, so there the scene reader runs as a step of a later frame and the
// analytics journal writes each line as it comes. The platform says so once, before the engine
// starts; tests switch it off to run the browser's way on the desktop.
class Concurrency {
public:
    static bool threadsAllowed();
    static void setThreadsAllowed(bool allowed);
};

} // namespace rd
