#include "platform/app/PrefsCommand.h"

#include "platform/core/Format.h"
#include "platform/core/Utf8Check.h"
#include "platform/prefs/PreferenceStore.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace rd {
namespace {

std::filesystem::path storeFile(const std::string& dataDir) {
    return std::filesystem::path(dataDir) / "preferences.db";
}

} // namespace

int PrefsCommand::show(const std::string& dataDir, std::ostream& out) {
    auto store = PreferenceStore::open(storeFile(dataDir));
    nlohmann::ordered_json all = nlohmann::ordered_json::object();
    for (const auto& e : store->entries())
        std::visit(
            [&](const auto& v) {
                // A float prints as the shortest text that reads back as the same float.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
                    all[e.key] = std::stod(rd::format("{}", v));
                else
                    all[e.key] = v;
            },
            e.value);
    // Text written into the file by another program may not be UTF-8; it prints with U+FFFD.
    out << all.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << std::endl;
    return 0;
}

namespace {

// A store that fell back to memory (the file is locked by a running game, or unwritable) would
// take the value and lose it: say so instead of reporting success.
int commitTo(PreferenceStore& store, const std::string& dataDir, std::ostream& err) {
    if (!store.isPersistent() || !store.commit()) {
        err << "raildrive: prefs set: the store " << storeFile(dataDir).string()
            << " cannot be written now (is the game running?)" << std::endl;
        return 1;
    }
    return 0;
}

} // namespace

int PrefsCommand::set(const std::string& dataDir, const std::string& key, const std::string& kind,
                      const std::string& value, std::ostream& err) {
    std::optional<PreferenceStore::Value> parsed;
    if (const auto problem = PreferenceStore::valueFromText(kind, value, parsed)) {
        err << "raildrive: prefs set: " << *problem << std::endl;
        return 2;
    }
    if (!isValidUtf8(key)) {
        err << "raildrive: prefs set: the key is not UTF-8 text" << std::endl;
        return 2;
    }
    auto store = PreferenceStore::open(storeFile(dataDir));
    store->set(key, *parsed);
    return commitTo(*store, dataDir, err);
}

} // namespace rd
