#pragma once

#include "platform/core/FieldKinds.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace rd {

// Reads `json` as a value of `type` into `address` (null in check mode), as the kind's entry in
// FieldKinds.cpp decodes it. Each problem found is added to `problems`, prefixed with `place`.
void decodeField(const TypeDesc& type, void* address, const nlohmann::json& json, const std::string& place,
                 FieldContext& context, std::vector<std::string>& problems);

// Reads every field of a component or record from a JSON object.
void decodeFields(const TypeInfo& type, void* owner, const nlohmann::json& fields, const std::string& place,
                  FieldContext& context, std::vector<std::string>& problems);

std::string jsonKindName(const nlohmann::json& json);

} // namespace rd
