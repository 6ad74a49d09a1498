#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace rd {

// What the game makes from its own recipes (the synthesised sounds, the drawn pictures), kept
// on disk so that the next launch reads it instead of making it again. Each entry is one file,
// `<folder>/<kind>/<name>.bin`, holding the recipe it was made from and a checksum of its bytes:
// an entry of another recipe is a miss, and a damaged or cut-short entry is removed and never
// handed out, so the caller simply makes it again and stores it afresh.
//
// The cache is off until the program gives it a folder (the game: `defaultFolder()`); tests
// and benchmarks turn it on for a folder of their own. A folder that cannot be written is not
// used, with one log line saying so. Any thread may use it.
class ContentCache {
public:
    // `$XDG_CACHE_HOME/raildrive`, else `~/.cache/raildrive`.
    static std::filesystem::path defaultFolder();
    // The program's cache.
    static ContentCache& shared();

    // Where the entries live; empty switches the cache off.
    void setFolder(std::filesystem::path folder);
    std::filesystem::path folder() const;
    bool enabled() const;

    // The bytes kept for `name` of `kind` made by `recipe`; nothing when there is no such
    // entry, when it was made by another recipe, or when it is damaged (then it is removed).
    std::optional<std::string> read(std::string_view kind, std::string_view name, std::string_view recipe);
    // Keeps the bytes for the next read (a file replaced whole, never left half written).
    void write(std::string_view kind, std::string_view name, std::string_view recipe, std::string_view bytes);

    // A 64-bit FNV-1a hash of bytes, for recipes that are described by numbers.
    static std::uint64_t hash(std::string_view bytes, std::uint64_t seed = 14695981039346656037ull);

    // The file that holds an entry (for tests that damage one on purpose).
    std::filesystem::path fileOf(std::string_view kind, std::string_view name) const;

private:
    mutable std::mutex mutex_;
    std::filesystem::path folder_;
    bool unwritable_ = false; // reported once, then the cache is not used
};

} // namespace rd
