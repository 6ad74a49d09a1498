#pragma once

// The rules for every file the game reads from its assets folder: a name from a scene or a
// scene list is relative, stays inside the assets folder once links are followed, names a
// regular file, and that file is small enough to read whole. A name that breaks a rule is
// refused before a byte of the file is read.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rd {

class AssetFile {
public:
    static constexpr std::uintmax_t kMaxBytes = 4 * 1024 * 1024;
    // Deeper nesting than this is refused while reading, before anything walks the tree.
    static constexpr int kMaxJsonDepth = 64;

    // The file that `name`, relative to `folder`, means, when it lies inside `root`; nothing with
    // the reason when it does not.
    static std::optional<std::filesystem::path> inside(const std::filesystem::path& root,
                                                       const std::filesystem::path& folder,
                                                       std::string_view name, std::string& problem);
    // Reads a regular file of at most kMaxBytes whole; the reason (without the file name) when not.
    static bool readText(const std::filesystem::path& file, std::string& text, std::string& problem);
    // Where the text first nests deeper than kMaxJsonDepth, as a byte offset; nothing when it does not.
    static std::optional<std::size_t> tooDeep(std::string_view json);
    // Why a JSON text does not parse, as "line:column: malformed JSON: reason" (nested deeper than
    // kMaxJsonDepth, a syntax error, a number too large for a double); nothing when it parses.
    // It builds no tree: readers ask it only once their parse has failed.
    static std::optional<std::string> jsonProblem(std::string_view json);
};

} // namespace rd
