#pragma once

#include "platform/core/TypeRegistry.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace rd {

// Reads a field's value from scene data. The same walk serves the loading thread, where it only
// checks (no storage, references resolved against the description), and the main thread, where
// it writes into the component.
struct FieldContext {
    // Resolves a reference path for a field of the given type. Check mode answers with an empty
    // id and an error text when the path leads nowhere; build mode answers with the id.
    std::function<bool(const std::string& path, const TypeDesc& type, ObjectId& found, std::string& error)>
        resolve;
    // Check mode: whether an asset of a kind exists, where the context knows better than the
    // asset's provider (prefabs come from the scene's own templates). Unset: ask the provider.
    std::function<bool(const std::string& kind, const std::string& name, bool& exists)> assetExists;
    // Build mode: assigns an asset field the context provides itself (prefabs); false: not handled.
    std::function<bool(const TypeDesc& type, void* address, const std::string& name, std::string& error,
                       bool& handled)>
        assignAsset;
    bool checkOnly = false;
};

// Reads `json` as a value of `type` into `address` (null in check mode). Each problem found is
// added to `problems`, prefixed with `place`.
void decodeField(const TypeDesc& type, void* address, const nlohmann::json& json, const std::string& place,
                 FieldContext& context, std::vector<std::string>& problems);

// Reads every field of a component or record from a JSON object.
void decodeFields(const TypeInfo& type, void* owner, const nlohmann::json& fields, const std::string& place,
                  FieldContext& context, std::vector<std::string>& problems);

std::string jsonKindName(const nlohmann::json& json);

} // namespace rd
