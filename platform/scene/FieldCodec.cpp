/*
 * Lets the shared field decoder read nlohmann JSON. A node travels as an untyped pointer, and one
 * table of functions tells the decoder its shape and hands out its value, elements or members.
 * Both entry points wrap the caller's node by address together with that table and pass the rest
 * through, so the rules for each field type stay in the shared code.
 */
#include "platform/scene/FieldCodec.h"

#include "platform/core/Format.h"

namespace rd {

std::string jsonKindName(const nlohmann::json& json) {
    switch (json.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "true/false";
    case nlohmann::json::value_t::string: {
        // Counted in bytes; a text of exactly 60 is still shown whole.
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
        // The library keeps signed, unsigned and floating numbers as separate types, and they all
        // land here.
        return format("the number {}", json.dump());
    }
}

namespace {

using Json = nlohmann::json;

// The cast is unchecked: the pointer must be the address of a json node.
const Json& node(const void* n) {
    return *static_cast<const Json*>(n);
}

FieldData::Shape shapeOf(const void* n) {
    switch (node(n).type()) {
    case Json::value_t::null:
    // The library's mark for a parse that failed without throwing; it counts as null.
    case Json::value_t::discarded:
        return FieldData::Shape::Null;
    case Json::value_t::boolean:
        return FieldData::Shape::Bool;
    case Json::value_t::string:
        return FieldData::Shape::Text;
    case Json::value_t::array:
        return FieldData::Shape::List;
    case Json::value_t::object:
        return FieldData::Shape::Object;
    default:
        return FieldData::Shape::Number;
    }
}

// Scene files as the field kinds read them.
const FieldData::Format kJsonData = {
    shapeOf,
    [](const void* n) { return node(n).get<bool>(); },
    [](const void* n) { return node(n).get<double>(); },
    [](const void* n) { return node(n).get<std::string>(); },
    [](const void* n) { return node(n).size(); },
    [](const void* n, std::size_t index) -> const void* { return &node(n)[index]; },
    [](const void* n, std::string_view key) -> const void* {
        // A missing key gives a null pointer, whereas a key whose value is null gives a node of
        // shape Null.
        const auto it = node(n).find(key);
        return it == node(n).end() ? nullptr : &*it;
    },
    [](const void* n, const std::function<void(const std::string&, const void*)>& visit) {
        // nlohmann::json keeps its keys sorted, so members are visited in key order and not in
        // file order.
        for (auto it = node(n).begin(); it != node(n).end(); ++it)
            visit(it.key(), &it.value());
    },
    [](const void* n) { return jsonKindName(node(n)); },
};

} // namespace

void decodeField(const TypeDesc& type, void* address, const nlohmann::json& json, const std::string& place,
                 FieldContext& context, std::vector<std::string>& problems) {
    decodeValue(type, address, FieldData(kJsonData, &json), place, context, problems);
}

void decodeFields(const TypeInfo& type, void* owner, const nlohmann::json& fields, const std::string& place,
                  FieldContext& context, std::vector<std::string>& problems) {
    decodeMembers(type, owner, FieldData(kJsonData, &fields), place, context, problems);
}

} // namespace rd
