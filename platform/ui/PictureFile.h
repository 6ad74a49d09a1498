#pragma once

#include "platform/render/Image.h"

#include <filesystem>
#include <optional>
#include <string>

namespace rd {

// Reads picture files (PNG, JPEG, …) into RGBA images, for sprites made by artists and for
// looking at screenshots.
class PictureFile {
public:
    // The picture, or nothing with the file and the reason in `error`.
    static std::optional<Image> read(const std::filesystem::path& path, std::string* error = nullptr);
};

} // namespace rd
