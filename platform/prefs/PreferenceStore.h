#pragma once

// Everything the player has: coins, unlocked levels, bought trains, the chosen train and level,
// the profile and the volume settings, kept by key as 32-bit integers, 32-bit floats or strings.
//
// Reads come from memory, so game code may read the store every frame. Writes are visible at
// once and collect as pending writes until commit() puts them into the store file in one
// transaction. The file is an SQLite database in WAL mode, held exclusively by the running copy
// of the game; a damaged file is moved aside and a fresh store starts, so the game never loses
// the bytes of a store and never refuses to start because of one.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rd {

class PreferenceFile;

class PreferenceStore {
public:
    enum class Kind { Int, Float, String };
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        std::string key;
        Kind kind;
        Value value;
        bool operator==(const Entry&) const = default;
    };
    using Values = std::map<std::string, Value, std::less<>>;
    using Keys = std::set<std::string, std::less<>>;

    // How long open() waits for another running copy of the game to let go of the file.
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{1500};

    // Opens or creates the store file (parent folders created). Never throws, never crashes: a
    // damaged file is moved aside under a dated name and a fresh store starts; a file held by
    // another copy of the game, or one that cannot be written, leaves an in-memory store for
    // this run (with the file's values when they could be read) and the file untouched.
    static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& file,
                                                 std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    static std::unique_ptr<PreferenceStore> inMemory();

    ~PreferenceStore(); // commits what is pending
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A key never written, or written as another kind, reads as the fallback.
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    bool hasKey(std::string_view key) const;
    std::optional<Kind> kindOf(std::string_view key) const;

    // A write that leaves the key's kind and value as they are costs nothing. A float that is
    // not finite is refused with an error line: nothing reads such a value back as a number.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void set(std::string_view key, const Value& value);

    // A value typed as text ("prefs set", a script's "set-pref"): KIND is int, float or string;
    // numbers are finite and fit 32 bits, text is UTF-8. Why not, as one line, or nothing.
    static std::optional<std::string> valueFromText(std::string_view kind, std::string_view text,
                                                    std::optional<Value>& out);

    // The game's explicit flush: commits now and makes the file durable even across a power cut.
    void flush();
    // One transaction for the pending writes; true when nothing is left pending. A failed commit
    // keeps its writes pending for the next one.
    bool commit();
    std::size_t pendingWriteCount() const;

    std::vector<Entry> entries() const;        // sorted by key
    const std::filesystem::path& file() const; // empty for an in-memory store
    bool isPersistent() const;

    // The store that game code uses; the engine sets it. With none set (or after
    // setCurrent(nullptr)), a process-wide in-memory store is used so that nothing dereferences
    // null. The caller keeps ownership; a store that is destroyed stops being current.
    static PreferenceStore& current();
    static void setCurrent(PreferenceStore* store);

private:
    PreferenceStore(std::unique_ptr<PreferenceFile> file, Values values);

    static std::unique_ptr<PreferenceStore> runInMemory(const std::filesystem::path& file,
                                                        std::string_view reason, Values values = {});
    void write(std::string_view key, Value value);
    const Value* find(std::string_view key) const;
    void reportCommitFailure(std::string_view reason);

    std::unique_ptr<PreferenceFile> file_; // null for an in-memory store
    Values values_;
    Keys pendingKeys_;
    bool commitFailing_ = false;
    bool uncheckpointed_ = false;
};

} // namespace rd
