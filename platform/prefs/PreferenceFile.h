#pragma once

// The preference store's file: an SQLite database in WAL mode with synchronous=NORMAL, so that a
// commit survives the game being killed at any moment, held with an exclusive lock so that a
// second running copy of the game stays out instead of writing over the first one's values.
#include "platform/prefs/PreferenceStore.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace rd {

class PreferenceFile {
public:
    using Values = PreferenceStore::Values;
    using Keys = PreferenceStore::Keys;

    enum class Outcome {
        Opened,
        Busy,       // another copy of the game holds the file
        Damaged,    // the file cannot be read as a store (not a database, corrupt, unreadable)
        Unwritable, // the file cannot be written (read-only, disk full); values holds what was read
                    // (Busy and Unwritable alike: the values are read without writing)
    };
    struct OpenResult {
        Outcome outcome = Outcome::Opened;
        std::string reason;                   // why it did not open, for the log
        std::unique_ptr<PreferenceFile> file; // set when opened
        Values values;                        // every readable row, also when it did not open
        std::filesystem::path path;
    };

    // Checks every page before anything is written into the file; a file that is not opened is
    // left byte for byte as it was.
    static OpenResult open(const std::filesystem::path& path, std::chrono::milliseconds busyTimeout);

    // Reads every row of a store that cannot be opened for writing, writing nothing; false when
    // none could be read.
    static bool readOnly(const std::filesystem::path& path, Values& values);

    // Moves a damaged store and its companion files (-wal, -shm, -journal) to the first free
    // dated name "<file>.damaged-YYYYMMDD-HHMMSS[-N]", never replacing a file. Returns the new
    // name, or nullopt with the reason in failure.
    static std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path,
                                                          std::string& failure);

    ~PreferenceFile();
    PreferenceFile(const PreferenceFile&) = delete;
    PreferenceFile& operator=(const PreferenceFile&) = delete;

    // Writes the current values of these keys in one transaction; the reason when it failed, in
    // which case nothing of it is in the file.
    std::optional<std::string> write(const Keys& keys, const Values& values);
    // Copies the write-ahead log into the main file with its syncs, so that what was committed
    // also survives a power cut; the reason when it failed.
    std::optional<std::string> checkpoint();

    const std::filesystem::path& path() const { return path_; }

private:
    struct Closer {
        void operator()(sqlite3* db) const;
        void operator()(sqlite3_stmt* statement) const;
    };
    using Connection = std::unique_ptr<sqlite3, Closer>;
    using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

    explicit PreferenceFile(std::filesystem::path path);

    int connect();
    std::optional<std::string> integrityProblem(int& code) const;
    int loadValues(Values& values) const;
    int takeOver();

    int exec(const char* sql) const;
    int prepare(const char* sql, Statement& statement) const;
    int run(const char* sql, std::vector<std::string>* firstColumn = nullptr) const;
    void setCheckpointOnClose(bool enabled) const;
    bool bindRow(const std::string& key, const PreferenceStore::Value& value);
    std::string abandonTransaction();
    std::string lastError() const;

    std::filesystem::path path_;
    Connection connection_;
    Statement begin_, upsert_, commit_, rollback_;
};

} // namespace rd
