#pragma once

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

namespace rd {

// The one registry of what scene data, bound controls, delayed calls and the script runner may
// touch: each component type's fields (by name, with their types) and callable operations (by
// name), and the plain records that fields hold. A type declares both in one block:
//
//   RD_COMPONENT(Timer) {
//       type.field("timerText", &Timer::timerText)
//           .field("running", &Timer::running)
//           .operation("StartTimer", &Timer::StartTimer);
//   }
//
// A derived type inherits its base's fields and operations with `type.extends<Button>()` at the
// start of its block (ButtonBreak.cpp).

class TypeInfo;
template <class C> class TypeBuilder;

// A value as scene bindings and the script runner pass it around.
struct Value {
    std::variant<std::monostate, bool, double, std::string, ObjectId, Vec3> data;

    Value() = default;
    Value(bool b) : data(b) {}
    Value(int i) : data(static_cast<double>(i)) {}
    Value(float f) : data(static_cast<double>(f)) {}
    Value(double d) : data(d) {}
    Value(std::string s) : data(std::move(s)) {}
    Value(const char* s) : data(std::string(s)) {}
    Value(ObjectId id) : data(id) {}
    Value(Vec3 v) : data(v) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(data); }
    const double* number() const { return std::get_if<double>(&data); }
    const std::string* text() const { return std::get_if<std::string>(&data); }
    const bool* flag() const { return std::get_if<bool>(&data); }
    const ObjectId* object() const { return std::get_if<ObjectId>(&data); }
    // "12.5", "some text", "true", "/Canvas/Label", "(1, 2, 3)", or "" for none.
    std::string toString() const;
};

// The kinds of value a field holds. What the engine does with each (read, write, decode from scene
// data, take as a binding's argument) is one entry of the table in FieldKinds.cpp, which is
// checked against this list: a new kind goes last, and kFieldKindCount counts to it.
enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Color, Enum, Reference, Asset, List, Record };
constexpr std::size_t kFieldKindCount = static_cast<std::size_t>(FieldKind::Record) + 1;

// Describes the C++ type of a field or an operation's argument, with type-erased access to a
// value of that type at an address.
struct TypeDesc {
    FieldKind kind = FieldKind::Int;
    std::string name;                      // "float", "List<GameObject>", "AudioClip", "LevelStats"
    std::type_index target = typeid(void); // Reference, Record, Enum: the named type
    bool targetIsObject = false;           // Reference to a GameObject rather than a component
    const TypeDesc* element = nullptr;     // List
    std::string assetKind;                 // Asset
    std::size_t (*listSize)(const void*) = nullptr;
    void (*listResize)(void*, std::size_t) = nullptr;
    void* (*listAt)(void*, std::size_t) = nullptr;
    bool (*assetExists)(std::string_view) = nullptr;
    bool (*assignAsset)(void*, std::string_view name, std::string& error) = nullptr;
    std::string (*assetName)(const void*) = nullptr;
    void (*copy)(void* to, const void* from) = nullptr;

    const TypeInfo* targetType() const; // Reference to a component, Record, Enum
};

struct Field {
    std::string name;
    const TypeDesc* type = nullptr;
    // Address of the field inside its owner: a Component* (cast to void*) for component types,
    // the record itself for records.
    std::function<void*(void*)> address;
};

struct Operation {
    std::string name;
    const TypeDesc* argument = nullptr; // null: takes none
    bool startsRoutine = false;
    std::function<void(Component&, const Value&)> call;
};

class TypeInfo {
public:
    enum class Category { Component, Record, Enum, Object };

    TypeInfo(std::string name, Category category, std::type_index cppType)
        : name_(std::move(name)), category_(category), cppType_(cppType) {}

    const std::string& name() const { return name_; }
    Category category() const { return category_; }
    bool isComponent() const { return category_ == Category::Component; }
    std::type_index cppType() const { return cppType_; }
    const TypeInfo* base() const;
    bool isA(std::string_view typeName) const;
    bool isA(const TypeInfo& other) const;

    std::unique_ptr<Component> create() const; // null for records and abstract types
    bool creatable() const { return static_cast<bool>(factory_); }
    const Field* findField(std::string_view name) const;         // own, then the base's
    const Operation* findOperation(std::string_view name) const; // own, then the base's
    std::vector<const Field*> allFields() const;                 // the base's first
    const std::vector<std::string>& enumNames() const { return enumNames_; }

    // Scene checks that `raildrive validate` runs on every built component of this type.
    using Check = std::function<void(const Component&, std::vector<std::string>& problems)>;
    const std::vector<Check>& checks() const { return checks_; }
    std::vector<Check> allChecks() const;

    // The per-frame hooks the type has its own code for; the lifecycle calls only those. A
    // type the registry knows only by name is taken to have them all.
    struct Hooks {
        bool fixedUpdate = true, update = true, lateUpdate = true;
    };
    Hooks hooks_;

    // Filled by TypeBuilder at registration.
    std::function<std::unique_ptr<Component>()> factory_;
    std::type_index baseType_ = typeid(void);
    std::vector<Field> fields_;
    std::vector<Operation> operations_;
    std::vector<std::string> enumNames_;
    std::vector<Check> checks_;

private:
    std::string name_;
    Category category_;
    std::type_index cppType_;
};

class TypeRegistry {
public:
    static const TypeInfo* find(std::string_view name);
    static const TypeInfo* find(std::type_index type);
    static std::vector<const TypeInfo*> all();
    static TypeInfo& add(std::string name, TypeInfo::Category category, std::type_index type);
    // The registered type, or a bare one made now for a component class that never registered
    // (tests use such classes).
    static const TypeInfo& ensure(const std::type_info& type, TypeInfo::Category category);

    template <class C> static bool registerComponent(const char* name, void (*describe)(TypeBuilder<C>&));
    template <class R> static bool registerRecord(const char* name, void (*describe)(TypeBuilder<R>&));
    template <class E> static bool registerEnum(const char* name, std::vector<std::string> names);
};

// Reading and writing a value of a described type at an address, as bindings do (FieldKinds.cpp).
Value readValue(const TypeDesc& type, const void* address);
bool writeValue(const TypeDesc& type, void* address, const Value& value, std::string& error);

// ---- How each C++ type is described ------------------------------------------------------

template <class T> struct TypeDescOf;

namespace detail {
template <class T> const TypeDesc& scalarDesc(FieldKind kind, const char* name) {
    static const TypeDesc desc = [&] {
        TypeDesc d;
        d.kind = kind;
        d.name = name;
        d.copy = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
        return d;
    }();
    return desc;
}
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsList : std::false_type {};
template <class T> struct IsList<std::vector<T>> : std::true_type { using Element = T; };
template <class T> struct IsAsset : std::false_type {};
template <class T> struct IsAsset<Asset<T>> : std::true_type { using Target = T; };
} // namespace detail

template <> struct TypeDescOf<bool> {
    static const TypeDesc& get() { return detail::scalarDesc<bool>(FieldKind::Bool, "bool"); }
};
template <> struct TypeDescOf<int> {
    static const TypeDesc& get() { return detail::scalarDesc<int>(FieldKind::Int, "int"); }
};
template <> struct TypeDescOf<float> {
    static const TypeDesc& get() { return detail::scalarDesc<float>(FieldKind::Float, "float"); }
};
template <> struct TypeDescOf<std::string> {
    static const TypeDesc& get() { return detail::scalarDesc<std::string>(FieldKind::String, "string"); }
};
template <> struct TypeDescOf<Vec2> {
    static const TypeDesc& get() { return detail::scalarDesc<Vec2>(FieldKind::Vec2, "Vector2"); }
};
template <> struct TypeDescOf<Vec3> {
    static const TypeDesc& get() { return detail::scalarDesc<Vec3>(FieldKind::Vec3, "Vector3"); }
};
template <> struct TypeDescOf<Color> {
    static const TypeDesc& get() { return detail::scalarDesc<Color>(FieldKind::Color, "Color"); }
};

template <class T> struct TypeDescOf {
    static const TypeDesc& get() {
        static const TypeDesc desc = make();
        return desc;
    }

private:
    static TypeDesc make() {
        TypeDesc d;
        d.copy = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
        if constexpr (detail::IsRef<T>::value) {
            using Target = typename detail::IsRef<T>::Target;
            d.kind = FieldKind::Reference;
            d.target = typeid(Target);
            d.targetIsObject = std::is_same_v<Target, GameObject>;
            d.name = d.targetIsObject ? "GameObject" : "reference";
        } else if constexpr (detail::IsList<T>::value) {
            using E = typename detail::IsList<T>::Element;
            d.kind = FieldKind::List;
            d.element = &TypeDescOf<E>::get();
            d.name = "List";
            d.listSize = [](const void* v) { return static_cast<const T*>(v)->size(); };
            d.listResize = [](void* v, std::size_t n) { static_cast<T*>(v)->resize(n); };
            d.listAt = [](void* v, std::size_t i) -> void* { return &(*static_cast<T*>(v))[i]; };
        } else if constexpr (detail::IsAsset<T>::value) {
            using A = typename detail::IsAsset<T>::Target;
            d.kind = FieldKind::Asset;
            d.assetKind = A::kAssetKind;
            d.name = A::kAssetKind;
            d.assetExists = [](std::string_view name) {
                auto& exists = AssetProvider<A>::exists();
                return exists ? exists(name) : false;
            };
            d.assignAsset = [](void* field, std::string_view name, std::string& error) {
                *static_cast<T*>(field) = T::load(name, &error);
                return static_cast<bool>(*static_cast<T*>(field)) || name.empty();
            };
            d.assetName = [](const void* field) { return static_cast<const T*>(field)->name(); };
        } else if constexpr (std::is_enum_v<T>) {
            static_assert(std::is_same_v<std::underlying_type_t<T>, int>, "enums in fields are int-based");
            d.kind = FieldKind::Enum;
            d.target = typeid(T);
            d.name = "enum";
        } else {
            d.kind = FieldKind::Record;
            d.target = typeid(T);
            d.name = "record";
        }
        return d;
    }
};

// ---- Declaring a type ----------------------------------------------------------------------

template <class C> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class B> TypeBuilder& extends() {
        static_assert(std::is_base_of_v<B, C>);
        info_.baseType_ = typeid(B);
        return *this;
    }

    template <class F> TypeBuilder& field(const char* name, F C::*member) {
        Field f;
        f.name = name;
        f.type = &TypeDescOf<F>::get();
        f.address = [member](void* owner) -> void* { return &(ownerOf(owner)->*member); };
        info_.fields_.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& operation(const char* name, void (C::*fn)()) {
        info_.operations_.push_back(
            {name, nullptr, false, [fn](Component& c, const Value&) { (self(c).*fn)(); }});
        return *this;
    }
    TypeBuilder& operation(const char* name, Routine (C::*fn)()) {
        info_.operations_.push_back(
            {name, nullptr, true, [fn](Component& c, const Value&) { c.startRoutine((self(c).*fn)()); }});
        return *this;
    }
    template <class R, class A> TypeBuilder& operation(const char* name, R (C::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        const TypeDesc* desc = &TypeDescOf<Arg>::get();
        info_.operations_.push_back(
            {name, desc, std::is_same_v<R, Routine>, [fn, desc](Component& c, const Value& v) {
                 Arg arg{};
                 std::string error;
                 if (!v.isNone() && !writeValue(*desc, &arg, v, error)) throw std::invalid_argument(error);
                 if constexpr (std::is_same_v<R, Routine>)
                     c.startRoutine((self(c).*fn)(arg));
                 else
                     (self(c).*fn)(arg);
             }});
        return *this;
    }

    // A scene check for `raildrive validate`: adds a line to `problems` for each fault found.
    TypeBuilder& check(std::function<void(const C&, std::vector<std::string>&)> fn) {
        info_.checks_.push_back([fn = std::move(fn)](const Component& c, std::vector<std::string>& problems) {
            fn(static_cast<const C&>(c), problems);
        });
        return *this;
    }

private:
    static C* ownerOf(void* owner) {
        if constexpr (std::is_base_of_v<Component, C>)
            return static_cast<C*>(static_cast<Component*>(owner));
        else
            return static_cast<C*>(owner);
    }
    static C& self(Component& c) {
        if constexpr (std::is_base_of_v<Component, C>)
            return static_cast<C&>(c);
        else
            throw std::logic_error("records have no operations");
    }
    TypeInfo& info_;
};

template <class C> bool TypeRegistry::registerComponent(const char* name, void (*describe)(TypeBuilder<C>&)) {
    TypeInfo& info = add(name, TypeInfo::Category::Component, typeid(C));
    if constexpr (!std::is_abstract_v<C>) info.factory_ = [] { return std::make_unique<C>(); };
    // A hook that C and its bases between it and Component leave alone names Component's own.
    info.hooks_.fixedUpdate = !std::is_same_v<decltype(&C::fixedUpdate), void (Component::*)()>;
    info.hooks_.update = !std::is_same_v<decltype(&C::update), void (Component::*)()>;
    info.hooks_.lateUpdate = !std::is_same_v<decltype(&C::lateUpdate), void (Component::*)()>;
    TypeBuilder<C> builder(info);
    describe(builder);
    return true;
}

template <class R> bool TypeRegistry::registerRecord(const char* name, void (*describe)(TypeBuilder<R>&)) {
    TypeInfo& info = add(name, TypeInfo::Category::Record, typeid(R));
    TypeBuilder<R> builder(info);
    describe(builder);
    return true;
}

template <class E> bool TypeRegistry::registerEnum(const char* name, std::vector<std::string> names) {
    TypeInfo& info = add(name, TypeInfo::Category::Enum, typeid(E));
    info.enumNames_ = std::move(names);
    return true;
}

} // namespace rd

#define RD_DETAIL_CAT2(a, b) a##b
#define RD_DETAIL_CAT(a, b) RD_DETAIL_CAT2(a, b)

// Registers a component type under `Name` and opens the block that declares its fields and
// operations through `type`.
#define RD_COMPONENT_NAMED(Type, Name)                                                                       \
    static void RD_DETAIL_CAT(rdDescribe_, __LINE__)(::rd::TypeBuilder<Type> & type);                        \
    [[maybe_unused]] static const bool RD_DETAIL_CAT(rdRegistered_, __LINE__) =                              \
        ::rd::TypeRegistry::registerComponent<Type>(Name, &RD_DETAIL_CAT(rdDescribe_, __LINE__));            \
    static void RD_DETAIL_CAT(rdDescribe_, __LINE__)([[maybe_unused]] ::rd::TypeBuilder<Type> & type)
#define RD_COMPONENT(Type) RD_COMPONENT_NAMED(Type, #Type)

#define RD_RECORD_NAMED(Type, Name)                                                                          \
    static void RD_DETAIL_CAT(rdDescribe_, __LINE__)(::rd::TypeBuilder<Type> & type);                        \
    [[maybe_unused]] static const bool RD_DETAIL_CAT(rdRegistered_, __LINE__) =                              \
        ::rd::TypeRegistry::registerRecord<Type>(Name, &RD_DETAIL_CAT(rdDescribe_, __LINE__));               \
    static void RD_DETAIL_CAT(rdDescribe_, __LINE__)([[maybe_unused]] ::rd::TypeBuilder<Type> & type)
#define RD_RECORD(Type) RD_RECORD_NAMED(Type, #Type)

// Registers an int-based enum with the names that scene data may use for its values, in order.
#define RD_ENUM(Type, ...)                                                                                   \
    [[maybe_unused]] static const bool RD_DETAIL_CAT(rdRegistered_, __LINE__) =                              \
        ::rd::TypeRegistry::registerEnum<Type>(#Type, {__VA_ARGS__})
