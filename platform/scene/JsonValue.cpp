/*
 * Hides nlohmann JSON behind an untyped pointer, so that the header needs none of the library. A
 * value is a shared hold on the document plus the address of one node in it. Looking up a member
 * or element gives another value with the same hold, so a child may outlive the value it came
 * from. Asking for a kind that the node does not have gives a null, zero or empty answer.
 */
#include "platform/scene/JsonValue.h"

#include "platform/core/NumberText.h"
#include "platform/scene/SceneReader.h"

#include <nlohmann/json.hpp>

namespace rd {
namespace {

using json = nlohmann::json;

// The node behind default-made values. It is static, so it needs no document to keep it alive.
const json& nullJson() {
    static const json null;
    return null;
}

const json& view(const void* node) {
    return *static_cast<const json*>(node);
}

} // namespace

bool JsonValue::read(const std::filesystem::path& file, JsonValue& out, std::string& problem) {
    auto document = std::make_shared<json>();
    // On failure `out` keeps the value it had.
    if (!SceneReader::readJson(file, *document, problem)) return false;
    // Taken before the move below empties `document`.
    const void* root = document.get();
    out = JsonValue(std::move(document), root);
    return true;
}

JsonValue::JsonValue() : node_(&nullJson()) {}

JsonValue::JsonValue(std::shared_ptr<const void> document, const void* node)
    : document_(std::move(document)), node_(node) {}

bool JsonValue::is_null() const {
    return view(node_).is_null();
}
bool JsonValue::is_object() const {
    return view(node_).is_object();
}
bool JsonValue::is_array() const {
    return view(node_).is_array();
}
bool JsonValue::is_string() const {
    return view(node_).is_string();
}
bool JsonValue::is_number() const {
    return view(node_).is_number();
}
bool JsonValue::is_boolean() const {
    return view(node_).is_boolean();
}

JsonValue::Member JsonValue::find(std::string_view key) const {
    Member member;
    if (!view(node_).is_object()) return member;
    // The node's address stays good because the document is not changed after reading and the new
    // value holds it too.
    if (auto it = view(node_).find(key); it != view(node_).end()) member.value_ = JsonValue(document_, &*it);
    return member;
}

JsonValue::Member JsonValue::end() const {
    // Members compare only by whether they hold a value, so the useful comparison is with end():
    // two different members that were found are equal.
    return {};
}

bool JsonValue::contains(std::string_view key) const {
    return view(node_).is_object() && view(node_).contains(key);
}

std::size_t JsonValue::size() const {
    // The library would count a lone number or text as 1; here it is 0.
    return view(node_).is_array() || view(node_).is_object() ? view(node_).size() : 0;
}

JsonValue JsonValue::operator[](std::size_t index) const {
    // The library's own const index does no bounds check, so it is done here.
    if (!view(node_).is_array() || index >= view(node_).size()) return {};
    return JsonValue(document_, &view(node_)[index]);
}

template <> float JsonValue::get<float>() const {
    // A number too large for a float reads as 0 too, as a value of another kind does.
    return view(node_).is_number() ? toFloat(view(node_).get<double>()).value_or(0.0f) : 0.0f;
}
template <> double JsonValue::get<double>() const {
    return view(node_).is_number() ? view(node_).get<double>() : 0.0;
}
template <> int JsonValue::get<int>() const {
    return view(node_).is_number() ? view(node_).get<int>() : 0;
}
template <> bool JsonValue::get<bool>() const {
    // Numbers are not truth values: 1 reads as false.
    return view(node_).is_boolean() && view(node_).get<bool>();
}
template <> std::string JsonValue::get<std::string>() const {
    return view(node_).is_string() ? view(node_).get<std::string>() : std::string();
}

} // namespace rd
