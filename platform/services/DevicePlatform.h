#pragma once

#include <optional>
#include <string_view>

namespace rd {

// The kind of device the game reports itself to be running on. The game keeps some behaviour
// for phones only (the pause interstitial), so the desktop build is a kind of its own.
enum class DevicePlatform { Android, IPhone, Desktop };

std::string_view devicePlatformName(DevicePlatform platform);
// The exact name as written by devicePlatformName, or nothing.
std::optional<DevicePlatform> devicePlatformFromName(std::string_view name);

} // namespace rd
