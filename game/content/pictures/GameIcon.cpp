/*
 * Computes the icon's pixels in one pass and registers the function that does so during static
 * initialisation. Each pixel tests the parts from back to front, and the last match sets its
 * colour.
 */
#include "game/content/pictures/GameIcon.h"

#include <algorithm>

namespace rd {
namespace {

struct Rgba {
    std::uint8_t r, g, b, a;
};

// Measures the distance to the nearest point of the box shrunk by the radius. In the 0 to 31 tile
// with radius 7, (2, 2) gives 25 + 25 = 50, over 49, and is outside. Each side must span at least
// twice the radius for clamp to be valid.
bool inside(int x, int y, int x0, int y0, int x1, int y1, int radius) {
    const int cx = std::clamp(x, x0 + radius, x1 - radius);
    const int cy = std::clamp(y, y0 + radius, y1 - radius);
    const int dx = x - cx, dy = y - cy;
    return x >= x0 && x <= x1 && y >= y0 && y <= y1 && dx * dx + dy * dy <= radius * radius;
}

[[maybe_unused]] const bool registered = setAppIcon(GameIcon::pixels);

} // namespace

AppIconPixels GameIcon::pixels() {
    AppIconPixels pixels(kIconSize * kIconSize, 0);
    auto put = [&](int x, int y, Rgba c) {
        // Red goes in the lowest byte and alpha in the highest.
        pixels[y * kIconSize + x] = (std::uint32_t(c.a) << 24) | (std::uint32_t(c.b) << 16) |
                                    (std::uint32_t(c.g) << 8) | std::uint32_t(c.r);
    };
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            // Skipped corners keep the initial 0, which is fully transparent. The coordinates are
            // written for a 32-pixel icon.
            if (!inside(x, y, 0, 0, 31, 31, 7)) continue;
            Rgba c{38, 52, 70, 255};                                               // night tile
            if (inside(x, y, 7, 5, 24, 25, 4)) c = {232, 120, 40, 255};            // body
            if (inside(x, y, 10, 8, 21, 13, 1)) c = {150, 200, 230, 255};          // windscreen
            if (inside(x, y, 13, 17, 18, 21, 2)) c = {255, 236, 150, 255};         // headlight
            if (y >= 26 && y <= 27 && x >= 3 && x <= 28) c = {120, 110, 100, 255}; // sleeper
            if (y >= 24 && y <= 29 && (x == 9 || x == 10 || x == 21 || x == 22)) c = {200, 200, 205, 255};
            put(x, y, c);
        }
    }
    return pixels;
}

} // namespace rd
