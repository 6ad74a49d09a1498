#pragma once

namespace rd {

// The graphics driver's libraries, which the window's system loads when a context is made and
// unloads when the video system stops. In a leak-checked build they stay loaded until the process
// ends, so that the leak report at exit can name them and tools/sanitizer-leaks.supp can set
// aside what the driver keeps (it matches by library, and an unloaded library has no name left).
// Elsewhere this does nothing.
class DriverLibraries {
public:
    static void keepLoadedUntilExit();
};

} // namespace rd
