/*
 * Frames generated bytes into one file per entry and takes them back only when the frame, the
 * recipe and the checksum all agree. Reading and writing both ask enabled() and then fileOf(), and
 * do their disk work without the mutex, which guards just the folder and the unwritable flag. The
 * number helpers and the checksum serve both directions, so a change to the layout must be made in
 * read() and write() together. A failed read is a plain miss, and a failed write switches the
 * cache off until a folder is set again.
 */
#include "platform/core/ContentCache.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace rd {
namespace {

namespace fs = std::filesystem;

// An entry: the magic, the recipe's length and text, the bytes' length and checksum, the bytes.
constexpr std::string_view kMagic{"RDCACHE\x01", 8};

// Writes the low byte first, whatever the machine's own order: 300 in four bytes becomes 2c 01 00
// 00. Bits above the given width are dropped.
void putNumber(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Reads a little-endian number at `at` and moves past it; false when the text is too short.
bool takeNumber(std::string_view text, std::size_t& at, int bytes, std::uint64_t& value) {
    // The position is compared first because the subtraction is unsigned and would wrap to a huge
    // number if `at` lay past the end.
    if (at > text.size() || text.size() - at < static_cast<std::size_t>(bytes)) return false;
    value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= std::uint64_t(static_cast<unsigned char>(text[at + i])) << (8 * i);
    at += bytes;
    return true;
}

// A checksum of the stored bytes, eight at a time: the entries run to megabytes, and reading
// them back must cost far less than making them.
std::uint64_t checksum(std::string_view bytes) {
    // The length is part of the starting value, so it influences the sum as well as the bytes do.
    std::uint64_t sum = 0x9e3779b97f4a7c15ull ^ bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        // Copied rather than read through a cast pointer, since the bytes need not be aligned for
        // a 64-bit read.
        std::memcpy(&word, bytes.data() + i, 8);
        sum = (sum ^ word) * 0xff51afd7ed558ccdull;
        sum ^= sum >> 29;
    }
    // The last 0 to 7 bytes go through the byte-wise hash with the sum so far as its seed; with
    // none left, the sum comes back unchanged.
    return ContentCache::hash(bytes.substr(i), sum);
}

// Names from the game's own tables; anything outside a plain file name is spelled by its hash,
// so that no name reaches outside the cache's folder.
std::string plainName(std::string_view name) {
    // Refusing a leading dot rules out "." and "..", and keeps entries apart from writeWhole's
    // temporary files, which start with one.
    const bool plain =
        !name.empty() && name.size() <= 100 && name.front() != '.' &&
        name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.") ==
            std::string_view::npos;
    return plain ? std::string(name) : format("{:016x}", ContentCache::hash(name));
}

std::optional<std::string> readWhole(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char block[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        // A signal can interrupt the call before it reads anything; that is no failure, so the
        // read is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        bytes.append(block, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

// A cache needs no flush to the disk: an entry cut short by a power cut fails its checksum.
bool writeWhole(const fs::path& file, std::string_view bytes, std::string& error) {
    // The temporary file lies in the entry's own folder because a rename replaces a file in one
    // step only within one file system. mkstemp writes the chosen letters over the X's, so the
    // string must be modifiable.
    std::string temporary = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = true;
    for (std::string_view rest = bytes; ok && !rest.empty();) {
        const ssize_t written = ::write(fd, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as a failure; otherwise the loop would go round forever
        // with the same rest.
        ok = written > 0;
        if (ok) rest.remove_prefix(static_cast<std::size_t>(written));
    }
    if (!ok) error = std::strerror(errno);
    // close() stands first so that it runs even after a failed write and the descriptor is not
    // leaked.
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), file.c_str()) == 0) return true;
    if (error.empty()) error = std::strerror(errno);
    ::unlink(temporary.c_str());
    return false;
}

} // namespace

// Passing one result as the next seed hashes two pieces as if they were joined.
std::uint64_t ContentCache::hash(std::string_view bytes, std::uint64_t seed) {
    std::uint64_t h = seed;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

fs::path ContentCache::defaultFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return fs::path(xdg) / "raildrive";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".cache" / "raildrive";
}

ContentCache& ContentCache::shared() {
    static ContentCache cache;
    return cache;
}

void ContentCache::setFolder(fs::path folder) {
    std::lock_guard lock(mutex_);
    folder_ = std::move(folder);
    // A new folder gets a fresh chance, even after an earlier one could not be written.
    unwritable_ = false;
}

fs::path ContentCache::folder() const {
    std::lock_guard lock(mutex_);
    return folder_;
}

bool ContentCache::enabled() const {
    // The mutex is not recursive, so this and fileOf() must not be called with it held.
    std::lock_guard lock(mutex_);
    return !folder_.empty() && !unwritable_;
}

fs::path ContentCache::fileOf(std::string_view kind, std::string_view name) const {
    std::lock_guard lock(mutex_);
    return folder_ / plainName(kind) / (plainName(name) + ".bin");
}

std::optional<std::string> ContentCache::read(std::string_view kind, std::string_view name,
                                              std::string_view recipe) {
    if (!enabled()) return std::nullopt;
    const fs::path file = fileOf(kind, name);
    auto bytes = readWhole(file);
    if (!bytes) return std::nullopt;
    const std::string_view text = *bytes;
    std::size_t at = kMagic.size();
    std::uint64_t recipeSize = 0, size = 0, sum = 0;
    // The order matters: takeNumber moves `at` past the length, and only then can the recipe's
    // size be compared with what remains.
    const bool framed = text.substr(0, kMagic.size()) == kMagic && takeNumber(text, at, 4, recipeSize) &&
                        recipeSize <= text.size() - at;
    // The old entry stays on disk; the next write under this name replaces it.
    if (framed && text.substr(at, recipeSize) != recipe) return std::nullopt; // made by another recipe
    at += framed ? recipeSize : 0;
    // The size must match the rest exactly, so surplus bytes at the end are refused as well as
    // missing ones.
    const bool whole = framed && takeNumber(text, at, 8, size) && takeNumber(text, at, 8, sum) &&
                       size == text.size() - at && checksum(text.substr(at)) == sum;
    if (!whole) {
        Log::info(format("content cache: {} is damaged; it is made again", file.string()));
        std::error_code ignored;
        fs::remove(file, ignored);
        return std::nullopt;
    }
    // A recipe of 5 bytes puts the content at 8 + 4 + 5 + 8 + 8 = 33.
    return bytes->substr(at);
}

void ContentCache::write(std::string_view kind, std::string_view name, std::string_view recipe,
                         std::string_view bytes) {
    if (!enabled()) return;
    const fs::path file = fileOf(kind, name);
    std::string entry;
    entry.reserve(kMagic.size() + 4 + recipe.size() + 16 + bytes.size());
    entry.append(kMagic);
    putNumber(entry, recipe.size(), 4);
    entry.append(recipe);
    putNumber(entry, bytes.size(), 8);
    putNumber(entry, checksum(bytes), 8);
    entry.append(bytes);
    std::error_code made;
    fs::create_directories(file.parent_path(), made);
    std::string error = made ? made.message() : "";
    if (!made && writeWhole(file, entry, error)) return;
    std::lock_guard lock(mutex_);
    // Another thread may have failed and reported it meanwhile; this keeps the log to one line.
    if (unwritable_) return;
    unwritable_ = true;
    Log::info(format("content cache: cannot write to {} ({}); sounds and pictures are made afresh on "
                     "every launch",
                     folder_.string(), error));
}

} // namespace rd
