#include "platform/app/PrefsCommand.h"

#include "platform/core/Format.h"
#include "platform/prefs/PreferenceStore.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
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
    out << all.dump(2) << std::endl;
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
    if (kind == "int") {
        int parsed = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
        if (ec != std::errc() || end != value.data() + value.size()) {
            err << "raildrive: prefs set: '" << value << "' is not a 32-bit integer" << std::endl;
            return 2;
        }
        auto store = PreferenceStore::open(storeFile(dataDir));
        store->setInt(key, parsed);
        return commitTo(*store, dataDir, err);
    }
    if (kind == "float") {
        char* end = nullptr;
        errno = 0;
        const float parsed = std::strtof(value.c_str(), &end);
        if (value.empty() || end != value.c_str() + value.size() || errno == ERANGE ||
            !std::isfinite(parsed)) {
            err << "raildrive: prefs set: '" << value << "' is not a 32-bit float" << std::endl;
            return 2;
        }
        auto store = PreferenceStore::open(storeFile(dataDir));
        store->setFloat(key, parsed);
        return commitTo(*store, dataDir, err);
    }
    auto store = PreferenceStore::open(storeFile(dataDir));
    store->setString(key, value);
    return commitTo(*store, dataDir, err);
}

} // namespace rd
