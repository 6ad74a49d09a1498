#include "platform/scene/AssetFile.h"

#include "platform/core/Format.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace rd {
namespace fs = std::filesystem;

std::optional<fs::path> AssetFile::inside(const fs::path& root, const fs::path& folder, std::string_view name,
                                          std::string& problem) {
    const fs::path relative(name);
    if (name.empty() || name.find('\0') != std::string_view::npos) {
        problem = "a file name is a text that is not empty";
        return std::nullopt;
    }
    if (relative.is_absolute()) {
        problem = format("'{}' is not a relative file name", name);
        return std::nullopt;
    }
    std::error_code error;
    const fs::path base = fs::weakly_canonical(root, error);
    const fs::path resolved = error ? fs::path() : fs::weakly_canonical(folder / relative, error);
    const auto [end, unused] = std::mismatch(base.begin(), base.end(), resolved.begin(), resolved.end());
    if (error || base.empty() || end != base.end()) {
        problem = format("'{}' lies outside the assets folder", name);
        return std::nullopt;
    }
    return resolved;
}

bool AssetFile::readText(const fs::path& file, std::string& text, std::string& problem) {
    std::error_code error;
    const auto status = fs::status(file, error);
    if (error || !fs::exists(status)) {
        problem = "cannot be read: there is no such file";
        return false;
    }
    if (!fs::is_regular_file(status)) {
        problem = "cannot be read: it is not a regular file";
        return false;
    }
    const auto size = fs::file_size(file, error);
    if (error || size > kMaxBytes) {
        problem = format("is larger than {} MB", kMaxBytes / (1024 * 1024));
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot be read";
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (text.size() > kMaxBytes) { // it grew while being read
        problem = format("is larger than {} MB", kMaxBytes / (1024 * 1024));
        return false;
    }
    return true;
}

std::optional<std::size_t> AssetFile::tooDeep(std::string_view json) {
    int depth = 0;
    bool inText = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inText) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

} // namespace rd
