#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace rd {

inline constexpr int kIconSize = 32;

// The program's icon, RGBA, kIconSize×kIconSize, rows from the top. Its picture is the game's
// own (game/content), set from a static initialiser there:
//
//   [[maybe_unused]] const bool registered = rd::setAppIcon(GameIcon::pixels);
//
// A program that sets none has no icon: the window keeps the desktop's default.
using AppIconPixels = std::vector<std::uint32_t>;

// Sets how the icon is drawn, replacing any earlier one; drawn when first wanted. Returns true,
// for a static initialiser to keep.
bool setAppIcon(std::function<AppIconPixels()> draw);
// The icon's pixels, or nothing when no icon is set.
AppIconPixels appIconPixels();

// Writes the icon as a PNG, each pixel blown up to `scale`×`scale` (the desktop wants 128×128);
// false, with the reason in `error`, when there is no icon or the file cannot be written.
bool writeAppIcon(const std::filesystem::path& file, int scale, std::string* error = nullptr);

} // namespace rd
