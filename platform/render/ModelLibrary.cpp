/*
 * Keeps the sets of models that content registers, and builds a model by finding the set that
 * lists its name and calling that set's builder.
 */
#include "platform/render/ModelLibrary.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/render/ModelSculptor.h"

#include <algorithm>

namespace rd {
namespace {

struct ModelSet {
    std::vector<std::string> names;
    ModelLibrary::Builder build;
};

std::vector<ModelSet>& sets() {
    // Made on first use, so a static initialiser in another source file can add its set whatever
    // order the initialisers run in.
    static std::vector<ModelSet> all;
    return all;
}

std::vector<std::string>& locomotiveNames() {
    static std::vector<std::string> names;
    return names;
}

// When two sets list the same name, the one added first wins. The pointer goes into the vector, so
// it holds only until the next add.
const ModelSet* setOf(std::string_view name) {
    for (const ModelSet& set : sets())
        if (std::find(set.names.begin(), set.names.end(), name) != set.names.end()) return &set;
    return nullptr;
}

} // namespace

bool ModelLibrary::add(std::vector<std::string> names, Builder build) {
    sets().push_back({std::move(names), std::move(build)});
    return true;
}

bool ModelLibrary::addLocomotives(std::vector<std::string> names) {
    auto& all = locomotiveNames();
    all.insert(all.end(), names.begin(), names.end());
    return true;
}

std::optional<Model> ModelLibrary::build(std::string_view name, ModelDetail detail) {
    if (const ModelSet* set = setOf(name)) {
        // Must live until the builder returns: the sculptors made inside it read the detail when
        // they are constructed.
        const ModelSculptor::DetailScope scope(detail);
        return set->build(std::string(name));
    }
    Log::error(format("ModelLibrary: there is no model named \"{}\"", name));
    return std::nullopt;
}

bool ModelLibrary::has(std::string_view name) {
    return setOf(name) != nullptr;
}

std::vector<std::string> ModelLibrary::names() {
    std::vector<std::string> out;
    for (const ModelSet& set : sets())
        out.insert(out.end(), set.names.begin(), set.names.end());
    return out;
}

std::vector<std::string> ModelLibrary::locomotives() {
    return locomotiveNames();
}

} // namespace rd
