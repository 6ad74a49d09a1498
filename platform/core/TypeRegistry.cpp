#include "platform/core/TypeRegistry.h"

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/NumberText.h"

#include <cmath>
#include <cxxabi.h>
#include <map>

namespace rd {
namespace {

struct Registry {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
};

Registry& registry() {
    static Registry r;
    return r;
}

std::string demangle(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    std::free(name);
    return result;
}

[[maybe_unused]] const bool gameObjectRegistered = [] {
    TypeRegistry::add("GameObject", TypeInfo::Category::Object, typeid(GameObject));
    return true;
}();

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
    if (r.byName.count(name)) throw std::logic_error("the type " + name + " is registered twice");
    auto info = std::make_unique<TypeInfo>(name, category, type);
    TypeInfo& added = *info;
    r.byType[type] = &added;
    r.byName.emplace(std::move(name), std::move(info));
    return added;
}

const TypeInfo& TypeRegistry::ensure(const std::type_info& type, TypeInfo::Category category) {
    if (const TypeInfo* info = find(std::type_index(type))) return *info;
    return add(demangle(type), category, type);
}

Value readValue(const TypeDesc& type, const void* address) {
    switch (type.kind) {
    case FieldKind::Bool:
        return *static_cast<const bool*>(address);
    case FieldKind::Int:
        return *static_cast<const int*>(address);
    case FieldKind::Float:
        return *static_cast<const float*>(address);
    case FieldKind::String:
        return *static_cast<const std::string*>(address);
    case FieldKind::Vec2: {
        const Vec2 v = *static_cast<const Vec2*>(address);
        return Vec3(v, 0);
    }
    case FieldKind::Vec3:
        return *static_cast<const Vec3*>(address);
    case FieldKind::Color: {
        const Color c = *static_cast<const Color*>(address);
        return format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a);
    }
    case FieldKind::Enum: {
        const int v = *static_cast<const int*>(address);
        const TypeInfo* info = type.targetType();
        if (info && v >= 0 && v < static_cast<int>(info->enumNames().size()))
            return info->enumNames()[static_cast<std::size_t>(v)];
        return v;
    }
    case FieldKind::Reference: {
        const ObjectId id = static_cast<const RefBase*>(address)->id();
        return Object::find(id) ? Value(id) : Value();
    }
    case FieldKind::Asset:
        return type.assetName(address);
    case FieldKind::List:
        return static_cast<double>(type.listSize(address));
    case FieldKind::Record:
        return type.targetType() ? type.targetType()->name() : std::string("record");
    }
    return {};
}

namespace {

bool writeNumber(const TypeDesc& type, void* address, const Value& value, std::string& error) {
    const double* n = value.number();
    const bool* b = value.flag();
    if (!n && !b) {
        error = format("expected a number for a {} value, got '{}'", type.name, value.toString());
        return false;
    }
    const double d = n ? *n : (*b ? 1.0 : 0.0);
    if (type.kind == FieldKind::Float) {
        const auto f = toFloat(d);
        if (!f) {
            error = format("expected a number that a 32-bit float holds, got {}", formatNumber(d));
            return false;
        }
        *static_cast<float*>(address) = *f;
        return true;
    }
    if (d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) {
        error = format("expected a whole 32-bit number, got {}", formatNumber(d));
        return false;
    }
    *static_cast<int*>(address) = static_cast<int>(d);
    return true;
}

bool writeReference(const TypeDesc& type, void* address, const Value& value, std::string& error) {
    if (value.isNone()) {
        static_cast<RefBase*>(address)->reset();
        return true;
    }
    const ObjectId* id = value.object();
    Object* object = id ? Object::find(*id) : nullptr;
    if (!object) {
        error = "expected a scene object";
        return false;
    }
    if (type.targetIsObject) {
        if (auto* c = dynamic_cast<Component*>(object)) object = &c->gameObject();
        RefAccess::assign(*static_cast<RefBase*>(address), object->id());
        return true;
    }
    const TypeInfo* wanted = type.targetType();
    Component* component = dynamic_cast<Component*>(object);
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        component = nullptr;
        for (std::size_t i = 0; i < go->componentCount() && wanted; ++i)
            if (go->componentAt(i).typeInfo().isA(*wanted)) {
                component = &go->componentAt(i);
                break;
            }
    }
    if (!component || !wanted || !component->typeInfo().isA(*wanted)) {
        error = format("expected an object with a {} component",
                       wanted ? wanted->name() : std::string("registered"));
        return false;
    }
    RefAccess::assign(*static_cast<RefBase*>(address), component->id());
    return true;
}

} // namespace

bool writeValue(const TypeDesc& type, void* address, const Value& value, std::string& error) {
    switch (type.kind) {
    case FieldKind::Bool:
        if (const bool* b = value.flag()) {
            *static_cast<bool*>(address) = *b;
            return true;
        }
        if (const double* n = value.number()) {
            *static_cast<bool*>(address) = *n != 0;
            return true;
        }
        error = "expected true or false";
        return false;
    case FieldKind::Int:
    case FieldKind::Float:
        return writeNumber(type, address, value, error);
    case FieldKind::String:
        if (value.isNone()) {
            static_cast<std::string*>(address)->clear();
            return true;
        }
        *static_cast<std::string*>(address) = value.toString();
        return true;
    case FieldKind::Vec2:
    case FieldKind::Vec3:
        if (const auto* v = std::get_if<Vec3>(&value.data)) {
            if (type.kind == FieldKind::Vec2)
                *static_cast<Vec2*>(address) = Vec2(*v);
            else
                *static_cast<Vec3*>(address) = *v;
            return true;
        }
        error = "expected a vector";
        return false;
    case FieldKind::Enum: {
        const TypeInfo* info = type.targetType();
        if (const std::string* s = value.text(); s && info) {
            const auto& names = info->enumNames();
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == *s) {
                    *static_cast<int*>(address) = static_cast<int>(i);
                    return true;
                }
            error = format("'{}' is not one of the values of {}", *s, info->name());
            return false;
        }
        return writeNumber(TypeDescOf<int>::get(), address, value, error);
    }
    case FieldKind::Reference:
        return writeReference(type, address, value, error);
    case FieldKind::Asset:
        if (const std::string* s = value.text()) return type.assignAsset(address, *s, error);
        if (value.isNone()) return type.assignAsset(address, "", error);
        error = format("expected the name of a {}", type.assetKind);
        return false;
    case FieldKind::Color:
    case FieldKind::List:
    case FieldKind::Record:
        error = format("a {} cannot be set from a single value", type.name);
        return false;
    }
    return false;
}

} // namespace rd
