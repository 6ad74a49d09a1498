#include "platform/scene/FieldCodec.h"

#include "platform/core/Format.h"
#include "platform/core/NumberText.h"

#include <cmath>

namespace rd {

std::string jsonKindName(const nlohmann::json& json) {
    switch (json.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "true/false";
    case nlohmann::json::value_t::string: {
        constexpr std::size_t kLongest = 60;
        const std::string& text = json.get_ref<const std::string&>();
        if (text.size() > kLongest) return format("the text \"{}...\"", text.substr(0, kLongest));
        return format("the text \"{}\"", text);
    }
    case nlohmann::json::value_t::array:
        return "a list";
    case nlohmann::json::value_t::object:
        return "an object";
    default:
        return format("the number {}", json.dump());
    }
}

namespace {

bool readFloat(const nlohmann::json& json, float& out) {
    if (!json.is_number()) return false;
    const auto value = toFloat(json.get<double>());
    if (value) out = *value;
    return value.has_value();
}

bool readFloats(const nlohmann::json& json, std::size_t minCount, std::size_t maxCount, float* out) {
    if (json.is_array()) {
        if (json.size() < minCount || json.size() > maxCount) return false;
        for (std::size_t i = 0; i < json.size(); ++i) {
            if (!readFloat(json[i], out[i])) return false;
        }
        return true;
    }
    if (json.is_object()) {
        const char* names[] = {"x", "y", "z", "w"};
        for (std::size_t i = 0; i < maxCount; ++i) {
            auto it = json.find(names[i]);
            if (it == json.end()) {
                if (i < minCount) return false;
                continue;
            }
            if (!readFloat(*it, out[i])) return false;
        }
        return true;
    }
    return false;
}

bool readColor(const nlohmann::json& json, Color& c) {
    if (json.is_string()) {
        const std::string s = json.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        unsigned value = 0;
        for (std::size_t i = 1; i < s.size(); ++i) {
            const char ch = s[i];
            const int digit = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0'
                              : (ch >= 'a' && ch <= 'f')                   ? ch - 'a' + 10
                              : (ch >= 'A' && ch <= 'F')                   ? ch - 'A' + 10
                                                                           : -1;
            if (digit < 0) return false;
            value = value * 16 + static_cast<unsigned>(digit);
        }
        if (s.size() == 7) value = (value << 8) | 0xff;
        c = {((value >> 24) & 0xff) / 255.0f, ((value >> 16) & 0xff) / 255.0f, ((value >> 8) & 0xff) / 255.0f,
             (value & 0xff) / 255.0f};
        return true;
    }
    float v[4] = {1, 1, 1, 1};
    if (!json.is_array() || !readFloats(json, 3, 4, v)) return false;
    c = {v[0], v[1], v[2], v[3]};
    return true;
}

template <class T> void store(void* address, const T& value) {
    if (address) *static_cast<T*>(address) = value;
}

} // namespace

void decodeField(const TypeDesc& type, void* address, const nlohmann::json& json, const std::string& place,
                 FieldContext& context, std::vector<std::string>& problems) {
    auto fail = [&](const std::string& expected) {
        problems.push_back(format("{}: expected {}, found {}", place, expected, jsonKindName(json)));
    };
    switch (type.kind) {
    case FieldKind::Bool:
        if (!json.is_boolean()) return fail("true or false");
        return store(address, json.get<bool>());
    case FieldKind::Int: {
        if (!json.is_number()) return fail("a whole number");
        const double d = json.get<double>();
        if (d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) return fail("a whole 32-bit number");
        return store(address, static_cast<int>(d));
    }
    case FieldKind::Float: {
        float value = 0;
        if (!readFloat(json, value)) return fail("a number that a 32-bit float holds");
        return store(address, value);
    }
    case FieldKind::String:
        if (!json.is_string()) return fail("a text");
        return store(address, json.get<std::string>());
    case FieldKind::Vec2: {
        float v[2] = {0, 0};
        if (!readFloats(json, 2, 2, v)) return fail("a vector [x, y]");
        return store(address, Vec2(v[0], v[1]));
    }
    case FieldKind::Vec3: {
        float v[3] = {0, 0, 0};
        if (!readFloats(json, 3, 3, v)) return fail("a vector [x, y, z]");
        return store(address, Vec3(v[0], v[1], v[2]));
    }
    case FieldKind::Color: {
        Color c;
        if (!readColor(json, c)) return fail("a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
        return store(address, c);
    }
    case FieldKind::Enum: {
        const TypeInfo* info = type.targetType();
        if (!info) return fail("a value of an enum that is not registered");
        if (json.is_string()) {
            const auto& names = info->enumNames();
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == json.get<std::string>()) return store(address, static_cast<int>(i));
        }
        std::string all;
        for (const auto& n : info->enumNames())
            all += (all.empty() ? "" : ", ") + n;
        return fail(format("one of {}", all));
    }
    case FieldKind::Reference: {
        if (json.is_null()) {
            if (address) static_cast<RefBase*>(address)->reset();
            return;
        }
        if (!json.is_string()) return fail("a path to a scene object, or null");
        ObjectId id;
        std::string error;
        if (!context.resolve(json.get<std::string>(), type, id, error)) {
            problems.push_back(format("{}: {}", place, error));
            return;
        }
        if (address) RefAccess::assign(*static_cast<RefBase*>(address), id);
        return;
    }
    case FieldKind::Asset: {
        if (json.is_null()) return;
        if (!json.is_string()) return fail(format("the name of a {}", type.assetKind));
        const std::string name = json.get<std::string>();
        if (context.checkOnly) {
            bool exists = false;
            if (!name.empty() && context.assetExists && context.assetExists(type.assetKind, name, exists)) {
                if (!exists) problems.push_back(format("{}: no {} named '{}'", place, type.assetKind, name));
                return;
            }
            if (!name.empty() && !type.assetExists(name))
                problems.push_back(format("{}: no {} named '{}'", place, type.assetKind, name));
            return;
        }
        std::string error;
        bool handled = false;
        if (address && context.assignAsset && context.assignAsset(type, address, name, error, handled))
            return;
        if (handled) {
            problems.push_back(format("{}: {}", place, error));
            return;
        }
        if (address && !type.assignAsset(address, name, error))
            problems.push_back(format("{}: {}", place, error));
        return;
    }
    case FieldKind::List: {
        if (!json.is_array()) return fail("a list");
        if (address) type.listResize(address, json.size());
        for (std::size_t i = 0; i < json.size(); ++i)
            decodeField(*type.element, address ? type.listAt(address, i) : nullptr, json[i],
                        format("{}[{}]", place, i), context, problems);
        return;
    }
    case FieldKind::Record: {
        const TypeInfo* info = type.targetType();
        if (!info) {
            problems.push_back(format("{}: its record type is not registered", place));
            return;
        }
        if (!json.is_object()) return fail(format("an object of {} fields", info->name()));
        decodeFields(*info, address, json, place, context, problems);
        return;
    }
    }
}

void decodeFields(const TypeInfo& type, void* owner, const nlohmann::json& fields, const std::string& place,
                  FieldContext& context, std::vector<std::string>& problems) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.key() == "type" || it.key() == "enabled") continue;
        const Field* field = type.findField(it.key());
        if (!field) {
            problems.push_back(format("{}: {} has no field '{}'", place, type.name(), it.key()));
            continue;
        }
        decodeField(*field->type, owner ? field->address(owner) : nullptr, it.value(), place + "." + it.key(),
                    context, problems);
    }
}

} // namespace rd
