#pragma once

#include "platform/render/Image.h"

#include <filesystem>
#include <optional>
#include <string>

namespace rd {

// Reads a PNG file into an RGBA image (tools and tests check screenshots with it).
class PngReader {
public:
    static std::optional<Image> read(const std::filesystem::path& file, std::string* error = nullptr);
};

} // namespace rd
