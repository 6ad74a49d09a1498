/*
 * Keeps typed key-value preferences in memory and saves changed ones to a file in batches. Opening
 * gives a store backed by a PreferenceFile, or one without a file when that fails. Getters look
 * only at the value map; setters go through write(), which updates the map and marks the key as
 * pending. commit() hands the pending keys to the file and forgets them on success, and flush()
 * adds a checkpoint after a successful commit. A process-wide pointer holds the store that
 * current() returns.
 */
#include "platform/prefs/PreferenceStore.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Utf8Check.h"
#include "platform/prefs/PreferenceFile.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace rd {
namespace fs = std::filesystem;

namespace {

PreferenceStore* currentStore = nullptr;

PreferenceStore::Kind kindOfValue(const PreferenceStore::Value& value) {
    // The variant's index serves as the Kind, so the enumerators and the variant's types must keep
    // the same order: int is 0, float 1, string 2.
    return static_cast<PreferenceStore::Kind>(value.index());
}

// Floats compare by their bits, so that writing the same NaN twice costs nothing and -0 is kept.
bool sameValue(const PreferenceStore::Value& a, const PreferenceStore::Value& b) {
    // Int 1 and float 1.0 count as different, so a write can change a key's kind. Equal indexes
    // also mean that std::get<float>(b) below cannot throw.
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

// The folder is made here; anything but a regular file at the path is not the game's to move.
std::optional<std::string> pathProblem(const fs::path& file) {
    if (file.empty()) return std::string("has no file name");
    std::error_code error;
    const fs::path folder = file.parent_path();
    // create_directories() returns false for a folder that already exists as well as on failure;
    // only the error code tells the two apart.
    if (!folder.empty() && !fs::create_directories(folder, error) && error)
        return rd::format("cannot have its folder {} made: {}", folder.string(), error.message());
    if (fs::exists(file, error) && !fs::is_regular_file(file, error))
        return std::string("is not a regular file");
    return std::nullopt;
}

} // namespace

PreferenceStore::PreferenceStore(std::unique_ptr<PreferenceFile> file, Values values)
    : file_(std::move(file)), values_(std::move(values)) {}

PreferenceStore::~PreferenceStore() {
    // Runs here because file_ and values_ are still alive; members are destroyed after this body.
    commit();
    if (currentStore == this) currentStore = nullptr;
}

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory() {
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(nullptr, {}));
}

std::unique_ptr<PreferenceStore> PreferenceStore::open(const fs::path& file,
                                                       std::chrono::milliseconds busyTimeout) {
    // Checked before opening, so that a folder or device at the path never gets as far as being
    // moved aside as a damaged file.
    if (const auto problem = pathProblem(file)) return runInMemory(file, *problem);

    auto opened = PreferenceFile::open(file, busyTimeout);
    if (opened.outcome == PreferenceFile::Outcome::Damaged) {
        std::string failure;
        const auto aside = PreferenceFile::moveAside(file, failure);
        if (!aside)
            return runInMemory(
                file, rd::format("is damaged ({}) and cannot be moved aside ({})", opened.reason, failure));
        Log::error(
            rd::format("preference store {} is damaged ({}); moved it aside to {} and started a fresh store",
                       file.string(), opened.reason, aside->string()));
        // The second and last attempt. The switch below takes whatever it gives, so a file that is
        // damaged again ends in an in-memory store instead of a loop.
        opened = PreferenceFile::open(file, busyTimeout);
    }
    switch (opened.outcome) {
    case PreferenceFile::Outcome::Opened:
        return std::unique_ptr<PreferenceStore>(
            new PreferenceStore(std::move(opened.file), std::move(opened.values)));
    case PreferenceFile::Outcome::Busy:
        // Values that could be read go along, so the run starts from what the file holds although
        // it cannot save.
        return runInMemory(file, "is in use by another copy of the game (" + opened.reason + ")",
                           std::move(opened.values));
    case PreferenceFile::Outcome::Damaged:
    case PreferenceFile::Outcome::Unwritable:
        break;
    }
    return runInMemory(file, opened.reason, std::move(opened.values));
}

// The game plays on without saving; the file, whatever it holds, is left as it is.
std::unique_ptr<PreferenceStore> PreferenceStore::runInMemory(const fs::path& file, std::string_view reason,
                                                              Values values) {
    Log::error(rd::format("preference store {} {}; running on an in-memory store{}, nothing will be saved",
                          file.string(), reason, values.empty() ? "" : " with the values it holds"));
    // The null file is what makes a store in-memory: commit() then only clears the pending keys.
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(nullptr, std::move(values)));
}

const PreferenceStore::Value* PreferenceStore::find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

int PreferenceStore::getInt(std::string_view key, int fallback) const {
    const Value* value = find(key);
    // There is no conversion between kinds: a key that holds float 2.5 gives the fallback here,
    // not 2.
    const int* i = value ? std::get_if<int>(value) : nullptr;
    return i ? *i : fallback;
}

float PreferenceStore::getFloat(std::string_view key, float fallback) const {
    const Value* value = find(key);
    const float* f = value ? std::get_if<float>(value) : nullptr;
    return f ? *f : fallback;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view fallback) const {
    const Value* value = find(key);
    const std::string* s = value ? std::get_if<std::string>(value) : nullptr;
    return s ? *s : std::string(fallback);
}

bool PreferenceStore::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

std::optional<PreferenceStore::Kind> PreferenceStore::kindOf(std::string_view key) const {
    const Value* value = find(key);
    return value ? std::optional(kindOfValue(*value)) : std::nullopt;
}

void PreferenceStore::setInt(std::string_view key, int value) {
    write(key, value);
}
void PreferenceStore::setFloat(std::string_view key, float value) {
    // Stops NaN and both infinities before write(), so neither the value nor the pending keys
    // change.
    if (!std::isfinite(value)) {
        Log::error(rd::format("preference store: refusing to store {} under \"{}\"; the key keeps its value",
                              value, key));
        return;
    }
    write(key, value);
}
void PreferenceStore::setString(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}

// Goes through the typed setters and not straight to write(), so that a float set this way passes
// the same finite check.
void PreferenceStore::set(std::string_view key, const Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) setInt(key, v);
            if constexpr (std::is_same_v<T, float>) setFloat(key, v);
            if constexpr (std::is_same_v<T, std::string>) setString(key, v);
        },
        value);
}

// out is assigned only on success; after a problem it still holds what the caller put in.
std::optional<std::string> PreferenceStore::valueFromText(std::string_view kind, std::string_view text,
                                                          std::optional<Value>& out) {
    if (kind == "string") {
        if (!isValidUtf8(text)) return std::string("the text is not UTF-8");
        out = Value(std::string(text));
        return std::nullopt;
    }
    const bool isInt = kind == "int";
    if (!isInt && kind != "float")
        return rd::format("'{}' is not a kind of value (int, float or string)", kind);
    const auto number = readNumber(text, isInt ? numbers::kInt32 : numbers::kFloat32);
    if (number.problem) return number.problem;
    out = isInt ? Value(static_cast<int>(number.value)) : Value(static_cast<float>(number.value));
    return std::nullopt;
}

void PreferenceStore::write(std::string_view key, Value value) {
    auto found = values_.find(key);
    // Writing int 5 over int 5 ends here and adds nothing to the pending keys.
    if (found != values_.end() && sameValue(found->second, value)) return;
    if (found == values_.end())
        found = values_.emplace(std::string(key), std::move(value)).first;
    else
        found->second = std::move(value);
    // Holds a key once however often it changes: 5, then 6, then 7 before a commit saves only the
    // 7, because commit() passes the current values.
    if (!pendingKeys_.contains(key)) pendingKeys_.insert(found->first);
}

bool PreferenceStore::commit() {
    // Having nothing to write counts as success, which lets flush() go on to checkpoint earlier
    // commits.
    if (pendingKeys_.empty()) return true;
    if (file_) {
        if (const auto failure = file_->write(pendingKeys_, values_)) {
            reportCommitFailure(*failure);
            // The pending keys are kept whole, so the next commit tries them again with those
            // written since.
            return false;
        }
        if (commitFailing_) Log::info(rd::format("preference store {}: saving works again", file().string()));
        commitFailing_ = false;
        // Tells flush() that the file has taken a commit since the last checkpoint.
        uncheckpointed_ = true;
    }
    pendingKeys_.clear();
    return true;
}

// Once per run of failures: the engine commits again after every frame that writes something.
void PreferenceStore::reportCommitFailure(std::string_view reason) {
    if (!commitFailing_)
        Log::error(rd::format("preference store {}: cannot save {} changed keys ({}); they stay pending and "
                              "saving is retried",
                              file().string(), pendingKeys_.size(), reason));
    commitFailing_ = true;
}

void PreferenceStore::flush() {
    // Only a commit with a file sets uncheckpointed_, so file_ is not null past this line.
    if (!commit() || !uncheckpointed_) return;
    if (const auto failure = file_->checkpoint()) {
        Log::error(
            rd::format("preference store {}: cannot flush to the main file ({})", file().string(), *failure));
        // The flag stays set, so the next flush() tries the checkpoint again even with nothing new
        // to commit.
        return;
    }
    uncheckpointed_ = false;
}

// Counts changed keys, not calls: three writes to one key count as one.
std::size_t PreferenceStore::pendingWriteCount() const {
    return pendingKeys_.size();
}

std::vector<PreferenceStore::Entry> PreferenceStore::entries() const {
    std::vector<Entry> result;
    result.reserve(values_.size());
    for (const auto& [key, value] : values_)
        result.push_back(Entry{key, kindOfValue(value), value});
    return result;
}

const fs::path& PreferenceStore::file() const {
    // Static because a reference to it is returned and must outlive the call.
    static const fs::path none;
    return file_ ? file_->path() : none;
}

bool PreferenceStore::isPersistent() const {
    return file_ != nullptr;
}

PreferenceStore& PreferenceStore::current() {
    if (currentStore) return *currentStore;
    // Made on the first call without a current store and then kept, so values written to it are
    // still there when it is used again later.
    static const std::unique_ptr<PreferenceStore> fallback = inMemory();
    return *fallback;
}

void PreferenceStore::setCurrent(PreferenceStore* store) {
    currentStore = store;
}

} // namespace rd
