/*
 * Turns the current frame into a PNG through readPixels, treating a renderer without pixels as an
 * ordinary failure.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Format.h"

namespace rd {

bool Renderer::saveScreenshot(const std::filesystem::path& path, std::string* error) {
    auto frame = readPixels();
    if (!frame) {
        if (error) *error = format("Screenshot \"{}\": this renderer draws no pixels", path.string());
        return false;
    }
    return frame->savePng(path, error);
}

} // namespace rd
