#include "platform/prefs/PreferenceFile.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>
#include <variant>

namespace rd {
namespace fs = std::filesystem;

namespace {

using Kind = PreferenceStore::Kind;
using Value = PreferenceStore::Value;

// The files SQLite keeps next to a store; they belong to it and travel with it when it is set aside.
constexpr std::array<const char*, 3> kCompanionSuffixes{"-wal", "-shm", "-journal"};

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS preferences ("
                                     "key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value"
                                     ") WITHOUT ROWID";
constexpr const char* kFindTable =
    "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'preferences'";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM preferences";
constexpr const char* kUpsert =
    "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

std::string_view kindName(Kind kind) {
    switch (kind) {
    case Kind::Int:
        return "int";
    case Kind::Float:
        return "float";
    case Kind::String:
        return "string";
    }
    return "string";
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// One stored row as a value, or the reason it cannot be one.
std::variant<Value, std::string> valueOfRow(sqlite3_stmt* row) {
    const std::string kind = columnText(row, 1);
    const int type = sqlite3_column_type(row, 2);
    if (kind == "int") {
        if (type != SQLITE_INTEGER) return std::string("an int row without an integer value");
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return rd::format("the int value {} does not fit 32 bits", value);
        return Value(static_cast<int>(value));
    }
    if (kind == "float") {
        // SQLite keeps NaN as NULL; neither it nor an infinity is a number the game can use.
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER)
            return std::string("a float row without a number");
        const auto value = toFloat(sqlite3_column_double(row, 2));
        if (!value)
            return rd::format("the float value {} is not a finite 32-bit float",
                              sqlite3_column_double(row, 2));
        return Value(*value);
    }
    if (kind == "string") {
        if (type != SQLITE_TEXT) return std::string("a string row without text");
        return Value(columnText(row, 2));
    }
    return rd::format("the unknown kind \"{}\"", kind);
}

// Only what SQLite itself calls corrupt or not a database is damaged; a file that cannot be
// opened, locked or written for any other reason (permissions, a read-only mount, a full disk,
// another copy of the game) is healthy as far as anyone knows, and is never set aside.
PreferenceFile::Outcome outcomeOfReadFailure(int code) {
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return PreferenceFile::Outcome::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return PreferenceFile::Outcome::Busy;
    default:
        return PreferenceFile::Outcome::Unwritable;
    }
}

// Rows that cannot be selected as the game lays them out: a database, but not a store.
PreferenceFile::Outcome outcomeOfLoadFailure(int code) {
    return (code & 0xff) == SQLITE_ERROR ? PreferenceFile::Outcome::Damaged : outcomeOfReadFailure(code);
}

// A file name as an SQLite URI path: everything but plain characters percent-encoded.
std::string uriPath(const fs::path& path) {
    std::string out;
    for (const unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            out += static_cast<char>(c);
        else
            out += rd::format("%{:02X}", c);
    }
    return out;
}

// A file that was read fine is never called damaged because it cannot be written.
PreferenceFile::Outcome outcomeOfSetupFailure(int code) {
    const int primary = code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return PreferenceFile::Outcome::Busy;
    return PreferenceFile::Outcome::Unwritable;
}

PreferenceFile::OpenResult failure(PreferenceFile::OpenResult result, PreferenceFile::Outcome outcome,
                                   std::string reason) {
    result.outcome = outcome;
    result.reason = std::move(reason);
    result.file.reset(); // closes without a checkpoint: the file stays as it was
    // A healthy file that this copy of the game cannot write still holds the player's values.
    if (outcome != PreferenceFile::Outcome::Damaged && result.values.empty())
        PreferenceFile::readOnly(result.path, result.values);
    return result;
}

std::string localTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// A private copy of the store and its write-ahead log, for reading what neither this copy of the
// game may write nor another copy lets go of. Removed with the object.
class StoreCopy {
public:
    explicit StoreCopy(const fs::path& file) {
        static int counter = 0;
        std::error_code error;
        folder_ = fs::temp_directory_path(error) /
                  rd::format("raildrive-store-copy-{}-{}", static_cast<long>(getpid()), ++counter);
        if (error || !fs::create_directories(folder_, error)) return;
        copy_ = folder_ / file.filename();
        if (!fs::copy_file(file, copy_, error)) copy_.clear();
        fs::copy_file(withSuffix(file, "-wal"), withSuffix(copy_, "-wal"), error); // there may be none
    }
    ~StoreCopy() {
        std::error_code ignored;
        if (!folder_.empty()) fs::remove_all(folder_, ignored);
    }
    StoreCopy(const StoreCopy&) = delete;
    StoreCopy& operator=(const StoreCopy&) = delete;
    const fs::path& file() const { return copy_; }

private:
    fs::path folder_, copy_;
};

bool existsWithCompanions(const fs::path& file) {
    std::error_code ignored;
    if (fs::exists(file, ignored)) return true;
    for (const char* suffix : kCompanionSuffixes)
        if (fs::exists(withSuffix(file, suffix), ignored)) return true;
    return false;
}

// Renames without ever replacing a file that is already there.
bool renameNoReplace(const fs::path& from, const fs::path& to, std::string& failure) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EINVAL || errno == ENOSYS) { // a file system without the flag
        std::error_code ignored;
        if (!fs::exists(to, ignored) && std::rename(from.c_str(), to.c_str()) == 0) return true;
    }
    failure = rd::format("cannot rename {} to {}: {}", from.string(), to.string(), std::strerror(errno));
    return false;
}

// Moves the companions first, so that a fresh store never finds a stale log of the old one
// next to it; puts them back when the main file cannot follow. An empty companion holds nothing
// of the store (usually it is the log that checking the file has just made) and is removed.
bool moveWithCompanions(const fs::path& file, const fs::path& aside, std::string& failure) {
    std::vector<std::pair<fs::path, fs::path>> moved;
    bool complete = true;
    for (const char* suffix : kCompanionSuffixes) {
        std::error_code error;
        const fs::path companion = withSuffix(file, suffix);
        if (!fs::exists(companion, error)) continue;
        if (fs::is_regular_file(companion, error) && fs::file_size(companion, error) == 0 && !error &&
            fs::remove(companion, error))
            continue;
        if (!renameNoReplace(companion, withSuffix(aside, suffix), failure)) {
            complete = false;
            break;
        }
        moved.emplace_back(companion, withSuffix(aside, suffix));
    }
    if (complete && renameNoReplace(file, aside, failure)) return true;
    for (const auto& [from, to] : moved)
        std::rename(to.c_str(), from.c_str());
    return false;
}

} // namespace

void PreferenceFile::Closer::operator()(sqlite3* db) const {
    sqlite3_close(db);
}
void PreferenceFile::Closer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PreferenceFile::PreferenceFile(fs::path path) : path_(std::move(path)) {}

PreferenceFile::~PreferenceFile() {
    // The statements go before the connection, or closing it would fail.
    begin_.reset();
    upsert_.reset();
    commit_.reset();
    rollback_.reset();
}

PreferenceFile::OpenResult PreferenceFile::open(const fs::path& path, std::chrono::milliseconds busyTimeout) {
    OpenResult result;
    result.path = path;
    result.file.reset(new PreferenceFile(path));
    PreferenceFile& file = *result.file;

    std::error_code ignored;
    const bool existed = fs::exists(path, ignored);
    int code = file.connect();
    if (code != SQLITE_OK) {
        const auto outcome = existed ? outcomeOfReadFailure(code) : Outcome::Unwritable;
        return failure(std::move(result), outcome, "cannot be opened: " + file.lastError());
    }
    sqlite3_busy_timeout(file.connection_.get(), static_cast<int>(busyTimeout.count()));
    if (auto problem = file.integrityProblem(code)) {
        const auto outcome = code == SQLITE_OK ? Outcome::Damaged : outcomeOfReadFailure(code);
        return failure(std::move(result), outcome, *problem);
    }
    if ((code = file.loadValues(result.values)) != SQLITE_OK)
        return failure(std::move(result), outcomeOfLoadFailure(code), "cannot be read: " + file.lastError());
    if ((code = file.takeOver()) != SQLITE_OK)
        return failure(std::move(result), outcomeOfSetupFailure(code),
                       "cannot be written: " + file.lastError());
    file.setCheckpointOnClose(true);
    return result;
}

// Connects without touching the file: SQLite reads lazily, and checkpointing on close would
// write into a file that may turn out to be damaged, so it stays off until the file is taken over.
int PreferenceFile::connect() {
    sqlite3* raw = nullptr;
    const int code =
        sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    connection_.reset(raw);
    if (code != SQLITE_OK) return code;
    sqlite3_extended_result_codes(raw, 1);
    setCheckpointOnClose(false);
    // Set before the first read, so that the write-ahead log's index lives in this process's
    // memory (no -shm file) and the lock, once taken, is kept until the game quits.
    return exec("PRAGMA locking_mode = EXCLUSIVE");
}

// Reads the rows without writing into the store: through SQLite's read-only mode, which also
// reads what the write-ahead log holds; where even that cannot be done (a folder in which the
// log cannot be opened, a store that another copy of the game holds), from a private copy of the
// store and its log, which SQLite reads to the last complete commit.
bool PreferenceFile::readOnly(const fs::path& path, Values& values) {
    auto read = [&values](const fs::path& file, int flags, const char* query) {
        PreferenceFile reader(file);
        sqlite3* raw = nullptr;
        const std::string uri = "file:" + uriPath(file) + query;
        const int code = sqlite3_open_v2(uri.c_str(), &raw, flags | SQLITE_OPEN_URI, nullptr);
        reader.connection_.reset(raw);
        if (code != SQLITE_OK) return false;
        reader.setCheckpointOnClose(false);
        Values rows;
        if (reader.exec("PRAGMA locking_mode = EXCLUSIVE") != SQLITE_OK ||
            reader.loadValues(rows) != SQLITE_OK)
            return false;
        values = std::move(rows);
        return true;
    };
    if (read(path, SQLITE_OPEN_READONLY, "?mode=ro")) return true;
    const StoreCopy copy(path);
    return !copy.file().empty() && read(copy.file(), SQLITE_OPEN_READWRITE, "");
}

std::optional<std::string> PreferenceFile::integrityProblem(int& code) const {
    std::vector<std::string> rows;
    code = run("PRAGMA integrity_check", &rows);
    if (code != SQLITE_OK) return lastError();
    if (rows.size() == 1 && rows.front() == "ok") return std::nullopt;
    if (rows.empty()) return std::string("the integrity check returned nothing");
    return "the integrity check found: " + rows.front();
}

// Rows that make no sense are reported and skipped rather than guessed at.
int PreferenceFile::loadValues(Values& values) const {
    std::vector<std::string> tables;
    int code = run(kFindTable, &tables);
    if (code != SQLITE_OK || tables.empty()) return code;
    Statement select;
    if ((code = prepare(kSelectAll, select)) != SQLITE_OK) return code;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = columnText(select.get(), 0);
        auto value = valueOfRow(select.get());
        if (const auto* reason = std::get_if<std::string>(&value)) {
            Log::error(
                rd::format("preference store {}: ignoring the key \"{}\": {}", path_.string(), key, *reason));
            continue;
        }
        values.insert_or_assign(std::move(key), std::move(std::get<Value>(value)));
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

// The first writes: WAL mode, the table, and the exclusive lock that the game keeps.
int PreferenceFile::takeOver() {
    std::vector<std::string> mode;
    int code = run("PRAGMA journal_mode = WAL", &mode);
    if (code != SQLITE_OK) return code;
    if (mode.empty() || mode.front() != "wal") return SQLITE_READONLY;
    if ((code = exec("PRAGMA synchronous = NORMAL")) != SQLITE_OK) return code;
    if ((code = exec(kCreateTable)) != SQLITE_OK) return code;
    if ((code = exec("BEGIN EXCLUSIVE; COMMIT")) != SQLITE_OK) return code;
    if ((code = prepare("BEGIN IMMEDIATE", begin_)) != SQLITE_OK) return code;
    if ((code = prepare(kUpsert, upsert_)) != SQLITE_OK) return code;
    if ((code = prepare("COMMIT", commit_)) != SQLITE_OK) return code;
    return prepare("ROLLBACK", rollback_);
}

std::optional<std::string> PreferenceFile::write(const Keys& keys, const Values& values) {
    auto step = [](const Statement& statement) {
        const int code = sqlite3_step(statement.get());
        sqlite3_reset(statement.get());
        return code;
    };
    if (step(begin_) != SQLITE_DONE) return lastError();
    for (const std::string& key : keys) {
        const auto found = values.find(key);
        if (found == values.end()) continue;
        if (!bindRow(key, found->second) || step(upsert_) != SQLITE_DONE) return abandonTransaction();
    }
    if (step(commit_) != SQLITE_DONE) return abandonTransaction();
    return std::nullopt;
}

bool PreferenceFile::bindRow(const std::string& key, const Value& value) {
    sqlite3_stmt* s = upsert_.get();
    sqlite3_clear_bindings(s);
    const std::string_view kind = kindName(static_cast<Kind>(value.index()));
    if (sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK)
        return false;
    if (sqlite3_bind_text64(s, 2, kind.data(), kind.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK)
        return false;
    if (const int* i = std::get_if<int>(&value)) return sqlite3_bind_int(s, 3, *i) == SQLITE_OK;
    if (const float* f = std::get_if<float>(&value)) return sqlite3_bind_double(s, 3, *f) == SQLITE_OK;
    const std::string& text = std::get<std::string>(value);
    return sqlite3_bind_text64(s, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

std::string PreferenceFile::abandonTransaction() {
    std::string reason = lastError();
    if (!sqlite3_get_autocommit(connection_.get())) {
        sqlite3_step(rollback_.get());
        sqlite3_reset(rollback_.get());
    }
    return reason;
}

std::optional<std::string> PreferenceFile::checkpoint() {
    const int code =
        sqlite3_wal_checkpoint_v2(connection_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code != SQLITE_OK) return lastError();
    return std::nullopt;
}

std::optional<fs::path> PreferenceFile::moveAside(const fs::path& path, std::string& failure) {
    const std::string stamp = localTimeStamp();
    for (int counter = 1; counter < 1000; ++counter) {
        const std::string suffix = ".damaged-" + stamp + (counter > 1 ? rd::format("-{}", counter) : "");
        const fs::path aside = withSuffix(path, suffix);
        if (existsWithCompanions(aside)) continue;
        if (moveWithCompanions(path, aside, failure)) return aside;
        if (!existsWithCompanions(aside)) return std::nullopt; // the move failed, not the name
    }
    failure = rd::format("no free name to move {} aside", path.string());
    return std::nullopt;
}

int PreferenceFile::exec(const char* sql) const {
    return sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr);
}

int PreferenceFile::prepare(const char* sql, Statement& statement) const {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(connection_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return code;
}

// Runs a statement to its end, collecting the first column of its rows.
int PreferenceFile::run(const char* sql, std::vector<std::string>* firstColumn) const {
    Statement statement;
    int code = prepare(sql, statement);
    if (code != SQLITE_OK) return code;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW)
        if (firstColumn) firstColumn->push_back(columnText(statement.get(), 0));
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

void PreferenceFile::setCheckpointOnClose(bool enabled) const {
    sqlite3_db_config(connection_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
}

std::string PreferenceFile::lastError() const {
    return connection_ ? sqlite3_errmsg(connection_.get()) : "out of memory";
}

} // namespace rd
