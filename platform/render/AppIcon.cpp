/*
 * Stores one process-wide function that draws the program's icon and calls it on each request, to
 * hand out the pixels or write them enlarged as a PNG.
 */
#include "platform/render/AppIcon.h"

#include "platform/render/Image.h"

#include <algorithm>

namespace rd {
namespace {

std::function<AppIconPixels()>& iconDrawing() {
    // Built on first use, so a static initialiser in another source file can set the drawing
    // whatever order the initialisers run in.
    static std::function<AppIconPixels()> draw;
    return draw;
}

} // namespace

bool setAppIcon(std::function<AppIconPixels()> draw) {
    iconDrawing() = std::move(draw);
    return true;
}

AppIconPixels appIconPixels() {
    if (!iconDrawing()) return {};
    AppIconPixels pixels = iconDrawing()();
    // A drawing of the wrong size would be read past its end by whoever shows it.
    if (pixels.size() != std::size_t(kIconSize) * kIconSize) return {};
    return pixels;
}

bool writeAppIcon(const std::filesystem::path& file, int scale, std::string* error) {
    const auto pixels = appIconPixels();
    if (pixels.empty()) {
        if (error) *error = "the game has no icon";
        return false;
    }
    scale = std::max(1, scale);
    Image image(kIconSize * scale, kIconSize * scale);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Integer division repeats each icon pixel: at scale 4, x 0 to 3 read column 0 and x
            // 127 reads column 31.
            const std::uint32_t p = pixels[(y / scale) * kIconSize + x / scale];
            image.setPixel(x, y,
                           {(p & 0xff) / 255.0f, ((p >> 8) & 0xff) / 255.0f, ((p >> 16) & 0xff) / 255.0f,
                            ((p >> 24) & 0xff) / 255.0f});
        }
    return image.savePng(file, error);
}

} // namespace rd
