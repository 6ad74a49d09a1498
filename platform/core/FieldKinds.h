#pragma once

#include "platform/core/TypeRegistry.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rd {

class GameObject;

// Scene data as a field kind reads it: a read-only value of a data file (null, true/false, a
// number, a text, a list or an object of named members). The file's reader lends a `Format`
// of functions over its own nodes, so that the core knows no file format.
class FieldData {
public:
    enum class Shape { Null, Bool, Number, Text, List, Object };

    struct Format {
        Shape (*shape)(const void* node);
        bool (*flag)(const void* node);
        double (*number)(const void* node);
        std::string (*text)(const void* node);
        std::size_t (*size)(const void* node);                         // a list's items
        const void* (*item)(const void* node, std::size_t index);      // a list's item
        const void* (*member)(const void* node, std::string_view key); // null when it has none
        void (*members)(const void* node, const std::function<void(const std::string&, const void*)>& visit);
        std::string (*describe)(const void* node); // for messages: "the text \"x\"", "a list"
    };

    FieldData(const Format& format, const void* node) : format_(&format), node_(node) {}

    Shape shape() const { return format_->shape(node_); }
    bool is(Shape s) const { return shape() == s; }
    bool flag() const { return format_->flag(node_); }
    double number() const { return format_->number(node_); }
    std::string text() const { return format_->text(node_); }
    std::size_t size() const { return format_->size(node_); }
    FieldData item(std::size_t index) const { return {*format_, format_->item(node_, index)}; }
    std::optional<FieldData> member(std::string_view key) const;
    void
    forEachMember(const std::function<void(const std::string& key, const FieldData& value)>& visit) const;
    std::string describe() const { return format_->describe(node_); }

private:
    const Format* format_;
    const void* node_;
};

// What reading scene data into fields needs from the reader. The same walk serves the loading
// thread, where it only checks (no storage, references resolved against the description), and
// the main thread, where it writes into the component.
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

// Where a binding's argument text finds the objects it names ("/Canvas/Panel", "../Sibling").
using FindObject = std::function<GameObject*(const std::string& path)>;

// Everything the engine does with a value of one field kind, in one entry: adding a kind means
// a FieldKind value, its entry in the table of FieldKinds.cpp and the C++ type's TypeDescOf.
struct FieldKindEntry {
    FieldKind kind;
    std::string_view name; // "bool", "Vector3", "reference"
    // The value as bindings and the script runner pass it around.
    Value (*read)(const TypeDesc& type, const void* address);
    // Sets the value from a bound control or a script; false with `error` when it does not fit.
    bool (*write)(const TypeDesc& type, void* address, const Value& value, std::string& error);
    // Reads scene data into `address` (null in check mode); each problem found is added to
    // `problems`, prefixed with `place`.
    void (*decode)(const TypeDesc& type, void* address, const FieldData& data, const std::string& place,
                   FieldContext& context, std::vector<std::string>& problems);
    // An event binding's argument text as the value the operation gets, checked as far as it can
    // be without calling; nullopt with `error` when the text does not fit or the kind takes none.
    std::optional<Value> (*argument)(const TypeDesc& type, const std::string& text, const FindObject& find,
                                     std::string& error);
};

const FieldKindEntry& fieldKind(FieldKind kind);
std::span<const FieldKindEntry> fieldKinds();

// Reading scene data into a value of a described type, and every field of a component or a
// record from an object of named members.
void decodeValue(const TypeDesc& type, void* address, const FieldData& data, const std::string& place,
                 FieldContext& context, std::vector<std::string>& problems);
void decodeMembers(const TypeInfo& type, void* owner, const FieldData& fields, const std::string& place,
                   FieldContext& context, std::vector<std::string>& problems);

} // namespace rd
