/*
 * Holds the table of known types and answers lookups by name or by C++ type. Types are added
 * mostly while static objects initialize, through add(); ensure() fills in a bare entry for a
 * class that nobody registered. A TypeInfo stores its base only as a type index, so each walk up
 * the inheritance chain goes back through the registry. Values turn into text here too, with
 * object ids resolved at that moment.
 */
#include "platform/core/TypeRegistry.h"

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"

#include <cmath>
#include <cxxabi.h>
#include <map>

namespace rd {
namespace {

// byName owns the entries and byType borrows them. Each TypeInfo has its own allocation, so its
// address stays the same as the maps grow. std::less<> lets a string_view be looked up without
// building a string.
struct Registry {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
};

// A local static is built on first use, which matters because registrations run during static
// initialization, whose order across source files is not fixed.
Registry& registry() {
    static Registry r;
    return r;
}

std::string demangle(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    // The demangled name comes from malloc, so it needs free; freeing null after a failure does
    // nothing.
    std::free(name);
    return result;
}

[[maybe_unused]] const bool gameObjectRegistered = [] {
    TypeRegistry::add("GameObject", TypeInfo::Category::Object, typeid(GameObject));
    return true;
}();

// Whole numbers print without a fraction: 3.0 gives "3", while 12.5 stays "12.5". The finite and
// size checks come before the cast, since converting a double that long long cannot hold is
// undefined.
std::string formatNumber(double d) {
    if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15)
        return format("{}", static_cast<long long>(d));
    return format("{}", d);
}

} // namespace

std::string readableTypeName(const std::type_info& type) {
    if (const TypeInfo* info = TypeRegistry::find(std::type_index(type))) return info->name();
    return demangle(type);
}

const TypeInfo& componentTypeOf(const std::type_info& type) {
    return TypeRegistry::ensure(type, TypeInfo::Category::Component);
}

std::string Value::toString() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return "";
            else if constexpr (std::is_same_v<V, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<V, double>)
                return formatNumber(v);
            else if constexpr (std::is_same_v<V, std::string>)
                return v;
            else if constexpr (std::is_same_v<V, Vec3>)
                return format("({}, {}, {})", formatNumber(v.x), formatNumber(v.y), formatNumber(v.z));
            else {
                // The id may no longer find an object; both casts then yield null and the text is
                // "null".
                Object* o = Object::find(v);
                if (auto* go = dynamic_cast<GameObject*>(o)) return go->path();
                if (auto* c = dynamic_cast<Component*>(o)) return c->describe();
                return "null";
            }
        },
        data);
}

const TypeInfo* TypeDesc::targetType() const {
    return TypeRegistry::find(target);
}

// void marks a type without a base. A base that is not registered also gives null, which ends the
// walks below. Looking it up at call time lets a derived type register before its base.
const TypeInfo* TypeInfo::base() const {
    return baseType_ == std::type_index(typeid(void)) ? nullptr : TypeRegistry::find(baseType_);
}

bool TypeInfo::isA(std::string_view typeName) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t->name_ == typeName) return true;
    return false;
}

bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t == &other) return true;
    return false;
}

std::unique_ptr<Component> TypeInfo::create() const {
    return factory_ ? factory_() : nullptr;
}

// Searches from the derived type upwards, so a field hides one of the same name in a base. The
// pointer leads into fields_, and adding fields to that type later may invalidate it.
const Field* TypeInfo::findField(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const Field& f : t->fields_)
            if (f.name == name) return &f;
    return nullptr;
}

const Operation* TypeInfo::findOperation(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const Operation& o : t->operations_)
            if (o.name == name) return &o;
    return nullptr;
}

// Recursion puts the topmost base's fields first. Unlike findField, it keeps both fields when a
// base and a derived type share a name.
std::vector<const Field*> TypeInfo::allFields() const {
    std::vector<const Field*> fields;
    if (const TypeInfo* b = base()) fields = b->allFields();
    for (const Field& f : fields_)
        fields.push_back(&f);
    return fields;
}

std::vector<TypeInfo::Check> TypeInfo::allChecks() const {
    std::vector<Check> checks;
    if (const TypeInfo* b = base()) checks = b->allChecks();
    checks.insert(checks.end(), checks_.begin(), checks_.end());
    return checks;
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
    auto& r = registry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) {
    auto& r = registry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() {
    std::vector<const TypeInfo*> types;
    for (const auto& [name, info] : registry().byName)
        types.push_back(info.get());
    return types;
}

TypeInfo& TypeRegistry::add(std::string name, TypeInfo::Category category, std::type_index type) {
    auto& r = registry();
    // Checked before either map changes, so a duplicate name leaves the registry as it was.
    if (r.byName.count(name)) throw std::logic_error("the type " + name + " is registered twice");
    auto info = std::make_unique<TypeInfo>(name, category, type);
    TypeInfo& added = *info;
    r.byType[type] = &added;
    r.byName.emplace(std::move(name), std::move(info));
    return added;
}

// The bare entry is made once and found by type from then on. It has no factory, so create() gives
// null, and its hooks keep their default of true.
const TypeInfo& TypeRegistry::ensure(const std::type_info& type, TypeInfo::Category category) {
    if (const TypeInfo* info = find(std::type_index(type))) return *info;
    return add(demangle(type), category, type);
}

} // namespace rd
