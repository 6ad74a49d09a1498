/*
 * Converts device kinds to names and back through one shared table, so both directions agree.
 */
#include "platform/services/DevicePlatform.h"

#include <array>
#include <utility>

namespace rd {
namespace {

constexpr std::array<std::pair<DevicePlatform, std::string_view>, 3> kNames{{
    {DevicePlatform::Android, "Android"},
    {DevicePlatform::IPhone, "IPhone"},
    {DevicePlatform::Desktop, "Desktop"},
}};

} // namespace

std::string_view devicePlatformName(DevicePlatform platform) {
    for (const auto& [value, name] : kNames)
        if (value == platform) return name;
    // Reached only by a value outside the table.
    return "Desktop";
}

std::optional<DevicePlatform> devicePlatformFromName(std::string_view name) {
    // The match is exact and case-sensitive: "android" gives nothing.
    for (const auto& [value, known] : kNames)
        if (known == name) return value;
    return std::nullopt;
}

} // namespace rd
