#pragma once

namespace rd {

// The size of the game's screen in pixels: the window's drawable size, or the size a headless
// run pretends to have (1280x720 unless --window says otherwise), so that the interface lays
// itself out, and pointer positions mean the same, with or without a window.
class Screen {
public:
    static int width();
    static int height();
    static void setSize(int width, int height);
};

} // namespace rd
