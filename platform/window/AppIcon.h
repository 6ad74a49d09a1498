#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rd {

inline constexpr int kIconSize = 32;

// The game's icon: the front of a warm orange locomotive with a lit headlight on a dark rounded
// tile, drawn pixel by pixel so that the game ships no picture files. RGBA, 32×32, rows from the
// top.
std::vector<std::uint32_t> appIconPixels();

// Writes the icon as a PNG, each pixel blown up to `scale`×`scale` (the desktop wants 128×128).
bool writeAppIcon(const std::filesystem::path& file, int scale, std::string* error = nullptr);

} // namespace rd
