#pragma once

#include "platform/core/ContentCache.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// For tests of what the content cache holds: a scratch cache folder of the test's own, the
// recipe an entry was made by (after the 8-byte magic, its length in 4 bytes), and an entry cut
// short as a crash would leave it.
namespace cache_entries {

inline std::filesystem::path scratchFolder(const std::string& name) {
    const auto dir = std::filesystem::path(RAILDRIVE_BUILD_DIR) / "tmp" / "content-cache" / name;
    std::filesystem::remove_all(dir);
    return dir;
}

inline std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline std::string recipeIn(const std::filesystem::path& file) {
    const std::string entry = contents(file);
    if (entry.size() < 12) return {};
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length |= std::uint32_t(static_cast<unsigned char>(entry[8 + i])) << (8 * i);
    return entry.substr(12, length);
}

inline void cutShort(const std::filesystem::path& file) {
    const std::string entry = contents(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << entry.substr(0, entry.size() / 2);
}

} // namespace cache_entries
