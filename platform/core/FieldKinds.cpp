/*
 * Moves field values between raw memory and three outside forms: script values, scene data and the
 * text of a binding's argument. A table holds one row of functions per field kind, and the public
 * functions at the end pick the row by the kind in the TypeDesc. Lists and records call back into
 * decodeValue and decodeMembers, so nested data is handled by recursion. Decoders add their
 * complaints to a shared list and let the rest of the data go on, while writers and argument
 * readers stop at the first error and return it as text. A decoder given a null address checks the
 * data and stores nothing.
 */
#include "platform/core/FieldKinds.h"

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/NumberText.h"

#include <array>
#include <cmath>

namespace rd {

// A null node from the format becomes an empty optional, which readFloats takes as an absent
// component. The child uses the same format as its parent.
std::optional<FieldData> FieldData::member(std::string_view key) const {
    const void* node = format_->member(node_, key);
    if (!node) return std::nullopt;
    return FieldData(*format_, node);
}

// Wraps each raw node with this object's format, so visitors such as decodeMembers deal only in
// FieldData.
void FieldData::forEachMember(const std::function<void(const std::string&, const FieldData&)>& visit) const {
    format_->members(
        node_, [&](const std::string& key, const void* node) { visit(key, FieldData(*format_, node)); });
}

namespace {

using Shape = FieldData::Shape;

// ---- Shared by several kinds ----------------------------------------------------------------

bool isWhole32(double d) {
    // NaN fails the comparison with its own floor, and the infinities fail the range. Both limits
    // are exact as doubles, so a number that passes can be cast to int without undefined
    // behaviour: 2147483647 passes, 2147483648 and 2.5 do not.
    return d == std::floor(d) && d >= -2147483648.0 && d <= 2147483647.0;
}

// The null test is what lets the same decoders serve for checking alone.
template <class T> void store(void* address, const T& value) {
    if (address) *static_cast<T*>(address) = value;
}

// Returns nothing, so that a decoder, itself void, can report and leave in one `return
// expected(...)`.
void expected(const FieldData& data, const std::string& place, const std::string& what,
              std::vector<std::string>& problems) {
    problems.push_back(format("{}: expected {}, found {}", place, what, data.describe()));
}

// A number or a truth value from a control or a script, as an int or a float field takes it.
bool writeNumber(const TypeDesc& type, void* address, const Value& value, std::string& error) {
    const double* n = value.number();
    const bool* b = value.flag();
    if (!n && !b) {
        error = format("expected a number for a {} value, got '{}'", type.name, value.toString());
        return false;
    }
    // A truth value counts as 1 or 0, so a toggle can drive a numeric field.
    const double d = n ? *n : (*b ? 1.0 : 0.0);
    // Kinds other than Float are stored as an int, so only int and float descriptions may be
    // passed here.
    if (type.kind == FieldKind::Float) {
        const auto f = toFloat(d);
        if (!f) {
            error = format("expected a number that a 32-bit float holds, got {}", Value(d).toString());
            return false;
        }
        *static_cast<float*>(address) = *f;
        return true;
    }
    // This must come before the cast, because converting a double outside int's range is
    // undefined.
    if (!isWhole32(d)) {
        error = format("expected a whole 32-bit number, got {}", Value(d).toString());
        return false;
    }
    *static_cast<int*>(address) = static_cast<int>(d);
    return true;
}

// The whole text as a finite number, as a binding's argument writes one.
std::optional<double> parseNumber(const std::string& text) {
    // Without this test empty text would pass as 0: strtod would consume nothing and its end would
    // equal the end of the text.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    // The end test refuses trailing characters, as in "12px", and the finite test refuses "inf",
    // "nan" and an overflow such as "1e999". Leading blanks and hexadecimal, which strtod itself
    // takes, are let through.
    if (end != text.c_str() + text.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

// Fills the argument column for vectors, colours, lists and records, so a caller gets an error
// text instead of having to test for a missing function.
std::optional<Value> noArgument(const TypeDesc& type, const std::string&, const FindObject&,
                                std::string& error) {
    error = format("a {} cannot be written as a binding's argument", type.name);
    return std::nullopt;
}

// Fills the write column for colours, lists and records, which can be read as a value but not set
// from one.
bool noSingleValue(const TypeDesc& type, void*, const Value&, std::string& error) {
    error = format("a {} cannot be set from a single value", type.name);
    return false;
}

// On failure `out` keeps what it held, so a caller's default survives.
bool readFloat(const FieldData& data, float& out) {
    if (!data.is(Shape::Number)) return false;
    const auto value = toFloat(data.number());
    if (value) out = *value;
    return value.has_value();
}

// [x, y(, z, w)] or {"x": .., "y": ..}, with at least `minCount` numbers.
bool readFloats(const FieldData& data, std::size_t minCount, std::size_t maxCount, float* out) {
    // Numbers are written as they are read, so a failure halfway leaves the earlier ones in `out`;
    // callers pass a local array and copy it to the field only on success. With 3 to 4 numbers
    // allowed, [1, 0.5, 0] leaves out[3] at the caller's default.
    if (data.is(Shape::List)) {
        if (data.size() < minCount || data.size() > maxCount) return false;
        for (std::size_t i = 0; i < data.size(); ++i)
            if (!readFloat(data.item(i), out[i])) return false;
        return true;
    }
    if (data.is(Shape::Object)) {
        constexpr std::array<std::string_view, 4> names = {"x", "y", "z", "w"};
        for (std::size_t i = 0; i < maxCount; ++i) {
            const auto member = data.member(names[i]);
            // A missing name is an error only among the first `minCount`; a later one keeps the
            // caller's default. The vector decoders pass equal counts, so they require every
            // component.
            if (!member) {
                if (i < minCount) return false;
                continue;
            }
            if (!readFloat(*member, out[i])) return false;
        }
        return true;
    }
    return false;
}

// ---- bool ---------------------------------------------------------------------------------

Value readBool(const TypeDesc&, const void* address) {
    return *static_cast<const bool*>(address);
}

bool writeBool(const TypeDesc&, void* address, const Value& value, std::string& error) {
    if (const bool* b = value.flag()) {
        *static_cast<bool*>(address) = *b;
        return true;
    }
    // Zero is false and any other number is true, 0.5 and -1 included.
    if (const double* n = value.number()) {
        *static_cast<bool*>(address) = *n != 0;
        return true;
    }
    error = "expected true or false";
    return false;
}

void decodeBool(const TypeDesc&, void* address, const FieldData& data, const std::string& place,
                FieldContext&, std::vector<std::string>& problems) {
    if (!data.is(Shape::Bool)) return expected(data, place, "true or false", problems);
    store(address, data.flag());
}

std::optional<Value> boolArgument(const TypeDesc&, const std::string& text, const FindObject&,
                                  std::string& error) {
    // The match is exact: "True" and "1" are refused, although writeBool would take the number 1.
    if (text == "true" || text == "false") return Value(text == "true");
    error = format("'{}' is not true or false", text);
    return std::nullopt;
}

// ---- int and float --------------------------------------------------------------------------

Value readInt(const TypeDesc&, const void* address) {
    return *static_cast<const int*>(address);
}

void decodeInt(const TypeDesc&, void* address, const FieldData& data, const std::string& place, FieldContext&,
               std::vector<std::string>& problems) {
    if (!data.is(Shape::Number)) return expected(data, place, "a whole number", problems);
    // The shape is tested before the number is asked for, and the two tests give different
    // messages: one for data that is no number, one for a number such as 2.5 or 3000000000.
    if (!isWhole32(data.number())) return expected(data, place, "a whole 32-bit number", problems);
    store(address, static_cast<int>(data.number()));
}

Value readFloatField(const TypeDesc&, const void* address) {
    return *static_cast<const float*>(address);
}

void decodeFloat(const TypeDesc&, void* address, const FieldData& data, const std::string& place,
                 FieldContext&, std::vector<std::string>& problems) {
    // Decoded into a local first, so a refused number leaves the field as it was.
    float value = 0;
    if (!readFloat(data, value)) return expected(data, place, "a number that a 32-bit float holds", problems);
    store(address, value);
}

std::optional<Value> numberArgument(const TypeDesc& type, const std::string& text, const FindObject&,
                                    std::string& error) {
    const auto n = parseNumber(text);
    if (!n) {
        error = format("'{}' is not a number", text);
        return std::nullopt;
    }
    // Scratch memory with room and alignment for either an int or a float. writeNumber runs on it
    // only for its checks, so "3.5" for an int is refused here, before a real field is touched.
    alignas(double) unsigned char probe[sizeof(double)];
    if (!writeNumber(type, probe, Value(*n), error)) return std::nullopt;
    // The parsed double is returned, not the narrowed copy in the scratch memory; narrowing
    // happens when the value is written to its field.
    return Value(*n);
}

// ---- string -------------------------------------------------------------------------------

Value readString(const TypeDesc&, const void* address) {
    return *static_cast<const std::string*>(address);
}

bool writeString(const TypeDesc&, void* address, const Value& value, std::string&) {
    // No value empties the string, and anything else is stored as its text form, so this write
    // cannot be refused.
    if (value.isNone())
        static_cast<std::string*>(address)->clear();
    else
        *static_cast<std::string*>(address) = value.toString();
    return true;
}

void decodeString(const TypeDesc&, void* address, const FieldData& data, const std::string& place,
                  FieldContext&, std::vector<std::string>& problems) {
    if (!data.is(Shape::Text)) return expected(data, place, "a text", problems);
    store(address, data.text());
}

std::optional<Value> stringArgument(const TypeDesc&, const std::string& text, const FindObject&,
                                    std::string&) {
    return Value(text);
}

// ---- Vector2 and Vector3 -------------------------------------------------------------------

Value readVec2(const TypeDesc&, const void* address) {
    // Values carry vectors as Vec3, so a Vec2 travels with z = 0 and writeVec2 drops z on the way
    // back.
    return Vec3(*static_cast<const Vec2*>(address), 0);
}

bool writeVec2(const TypeDesc&, void* address, const Value& value, std::string& error) {
    // Only a vector is accepted; a single number is not spread over the components.
    if (const auto* v = std::get_if<Vec3>(&value.data)) {
        *static_cast<Vec2*>(address) = Vec2(*v);
        return true;
    }
    error = "expected a vector";
    return false;
}

void decodeVec2(const TypeDesc&, void* address, const FieldData& data, const std::string& place,
                FieldContext&, std::vector<std::string>& problems) {
    float v[2] = {0, 0};
    // Equal limits make the length strict: a list of two or four numbers is refused for a Vector3.
    if (!readFloats(data, 2, 2, v)) return expected(data, place, "a vector [x, y]", problems);
    store(address, Vec2(v[0], v[1]));
}

Value readVec3(const TypeDesc&, const void* address) {
    return *static_cast<const Vec3*>(address);
}

bool writeVec3(const TypeDesc&, void* address, const Value& value, std::string& error) {
    if (const auto* v = std::get_if<Vec3>(&value.data)) {
        *static_cast<Vec3*>(address) = *v;
        return true;
    }
    error = "expected a vector";
    return false;
}

void decodeVec3(const TypeDesc&, void* address, const FieldData& data, const std::string& place,
                FieldContext&, std::vector<std::string>& problems) {
    float v[3] = {0, 0, 0};
    if (!readFloats(data, 3, 3, v)) return expected(data, place, "a vector [x, y, z]", problems);
    store(address, Vec3(v[0], v[1], v[2]));
}

// ---- Color --------------------------------------------------------------------------------

Value readColor(const TypeDesc&, const void* address) {
    const Color c = *static_cast<const Color*>(address);
    // This text is for display: (1, 0.5, 0, 1) reads as "RGBA(1.000, 0.500, 0.000, 1.000)". It
    // cannot be written back, since the Color row refuses writes.
    return format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a);
}

// "#rrggbb" or "#rrggbbaa".
bool readHexColor(const std::string& s, Color& c) {
    // The sizes count the '#', and testing them first makes s[0] valid to read.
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
    // Six digits carry no alpha, so they move up one byte and an opaque one is added: "#ff8000"
    // gives 0xff8000, then 0xff8000ff, which is red 1, green 128/255, blue 0, alpha 1.
    if (s.size() == 7) value = (value << 8) | 0xff;
    c = {((value >> 24) & 0xff) / 255.0f, ((value >> 16) & 0xff) / 255.0f, ((value >> 8) & 0xff) / 255.0f,
         (value & 0xff) / 255.0f};
    return true;
}

void decodeColor(const TypeDesc&, void* address, const FieldData& data, const std::string& place,
                 FieldContext&, std::vector<std::string>& problems) {
    Color c;
    // The defaults of 1 make a list of three numbers an opaque colour.
    float v[4] = {1, 1, 1, 1};
    // Text goes to the hex reader and a list to the number reader. An {"x": ..} object, which
    // readFloats would take, is refused here by the List test.
    const bool read = data.is(Shape::Text) ? readHexColor(data.text(), c)
                                           : data.is(Shape::List) && readFloats(data, 3, 4, v);
    if (!read) return expected(data, place, "a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]", problems);
    if (!data.is(Shape::Text)) c = {v[0], v[1], v[2], v[3]};
    store(address, c);
}

// ---- enum ---------------------------------------------------------------------------------

Value readEnum(const TypeDesc& type, const void* address) {
    // The field is read through an int, so a registered enum must be stored as one.
    const int v = *static_cast<const int*>(address);
    const TypeInfo* info = type.targetType();
    // Names are found by position, so the enum's values must run 0, 1, 2 and so on in the order of
    // enumNames(). A value outside the names, or an enum with no type information, is given as its
    // number.
    if (info && v >= 0 && v < static_cast<int>(info->enumNames().size()))
        return info->enumNames()[static_cast<std::size_t>(v)];
    return v;
}

// The position in the list is the enum's value. Names must match exactly, capitals included.
std::optional<int> enumIndex(const TypeInfo& info, const std::string& name) {
    const auto& names = info.enumNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

bool writeEnum(const TypeDesc& type, void* address, const Value& value, std::string& error) {
    const TypeInfo* info = type.targetType();
    // Text is looked up only when the enum is registered; otherwise it falls through to
    // writeNumber, which reports that a number was expected.
    if (const std::string* s = value.text(); s && info) {
        if (const auto index = enumIndex(*info, *s)) {
            *static_cast<int*>(address) = *index;
            return true;
        }
        error = format("'{}' is not one of the values of {}", *s, info->name());
        return false;
    }
    // A number is not compared with the list of names, only checked as a whole 32-bit number. With
    // three names, 7 is stored and readEnum gives it back as 7.
    return writeNumber(TypeDescOf<int>::get(), address, value, error);
}

void decodeEnum(const TypeDesc& type, void* address, const FieldData& data, const std::string& place,
                FieldContext&, std::vector<std::string>& problems) {
    const TypeInfo* info = type.targetType();
    if (!info) return expected(data, place, "a value of an enum that is not registered", problems);
    // Scene data must use a name; a number is refused here, unlike in writeEnum. Text that matches
    // no name falls through to the message below, which lists the ones allowed.
    if (data.is(Shape::Text))
        if (const auto index = enumIndex(*info, data.text())) return store(address, *index);
    std::string all;
    for (const auto& n : info->enumNames())
        all += (all.empty() ? "" : ", ") + n;
    expected(data, place, format("one of {}", all), problems);
}

std::optional<Value> enumArgument(const TypeDesc& type, const std::string& text, const FindObject&,
                                  std::string& error) {
    // Text that reads as a number is taken as one, and all other text as a name. An enum value
    // called "nan" still works as a name, since parseNumber refuses what is not finite.
    const auto n = parseNumber(text);
    const Value v = n ? Value(*n) : Value(text);
    // A local target: writeEnum is called only to check the value. What is returned is the number
    // or name itself, to be converted when it is written to a field.
    int index = 0;
    if (!writeEnum(type, &index, v, error)) return std::nullopt;
    return v;
}

// ---- reference ----------------------------------------------------------------------------

Value readReference(const TypeDesc&, const void* address) {
    const ObjectId id = static_cast<const RefBase*>(address)->id();
    // An id whose object is gone reads as no value, so readers do not receive a stale id.
    return Object::find(id) ? Value(id) : Value();
}

bool writeReference(const TypeDesc& type, void* address, const Value& value, std::string& error) {
    if (value.isNone()) {
        static_cast<RefBase*>(address)->reset();
        return true;
    }
    const ObjectId* id = value.object();
    // The id is looked up before use, so a destroyed object is refused the same way as a value
    // that holds no object.
    Object* object = id ? Object::find(*id) : nullptr;
    if (!object) {
        error = "expected a scene object";
        return false;
    }
    // A field for a whole object also accepts a component and stores the object that owns it.
    if (type.targetIsObject) {
        if (auto* c = dynamic_cast<Component*>(object)) object = &c->gameObject();
        RefAccess::assign(*static_cast<RefBase*>(address), object->id());
        return true;
    }
    const TypeInfo* wanted = type.targetType();
    Component* component = dynamic_cast<Component*>(object);
    // Given an object where a component is wanted, the first component that is of the wanted type,
    // or derived from it, is taken. With two matches the one at the lower index wins; to choose
    // the other, the component itself must be passed.
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        component = nullptr;
        for (std::size_t i = 0; i < go->componentCount() && wanted; ++i)
            if (go->componentAt(i).typeInfo().isA(*wanted)) {
                component = &go->componentAt(i);
                break;
            }
    }
    // Catches several cases at once: an object with no match, a field type that is not registered,
    // and a component of the wrong type. In the last case the component's siblings are not
    // searched.
    if (!component || !wanted || !component->typeInfo().isA(*wanted)) {
        error = format("expected an object with a {} component",
                       wanted ? wanted->name() : std::string("registered"));
        return false;
    }
    RefAccess::assign(*static_cast<RefBase*>(address), component->id());
    return true;
}

void decodeReference(const TypeDesc& type, void* address, const FieldData& data, const std::string& place,
                     FieldContext& context, std::vector<std::string>& problems) {
    // An explicit null clears the reference; a key left out of the data leaves it alone, because
    // decodeMembers visits only the keys present.
    if (data.is(Shape::Null)) {
        if (address) static_cast<RefBase*>(address)->reset();
        return;
    }
    if (!data.is(Shape::Text)) return expected(data, place, "a path to a scene object, or null", problems);
    ObjectId id;
    std::string error;
    // Resolved even when there is no address, so a check alone also reports paths that lead
    // nowhere.
    if (!context.resolve(data.text(), type, id, error)) {
        problems.push_back(format("{}: {}", place, error));
        return;
    }
    if (address) RefAccess::assign(*static_cast<RefBase*>(address), id);
}

std::optional<Value> referenceArgument(const TypeDesc& type, const std::string& text, const FindObject& find,
                                       std::string& error) {
    // An empty std::function throws when called, so a missing finder is treated as an object not
    // found.
    GameObject* object = find ? find(text) : nullptr;
    if (!object) {
        error = format("no object at '{}'", text);
        return std::nullopt;
    }
    Ref<Component> probe; // every reference has the same layout
    // The write to a local reference proves that the object has the component the parameter needs.
    if (!writeReference(type, &probe, Value(object->id()), error)) return std::nullopt;
    // The value holds the object's id, not the component's, so writeReference looks for the
    // component again when the argument is applied.
    return Value(object->id());
}

// ---- asset --------------------------------------------------------------------------------

Value readAsset(const TypeDesc& type, const void* address) {
    return type.assetName(address);
}

bool writeAsset(const TypeDesc& type, void* address, const Value& value, std::string& error) {
    if (const std::string* s = value.text()) return type.assignAsset(address, *s, error);
    if (value.isNone()) return type.assignAsset(address, "", error);
    error = format("expected the name of a {}", type.assetKind);
    return false;
}

void checkAsset(const TypeDesc& type, const std::string& name, const std::string& place,
                FieldContext& context, std::vector<std::string>& problems) {
    // No name means no asset is wanted, which is not a problem to report.
    if (name.empty()) return;
    bool exists = false;
    // The context is asked first. Its return value says whether it could answer and `exists`
    // carries the answer; when it returns false, or there is no such function, the type's own
    // look-up decides.
    if (!context.assetExists || !context.assetExists(type.assetKind, name, exists))
        exists = type.assetExists(name);
    if (!exists) problems.push_back(format("{}: no {} named '{}'", place, type.assetKind, name));
}

void decodeAsset(const TypeDesc& type, void* address, const FieldData& data, const std::string& place,
                 FieldContext& context, std::vector<std::string>& problems) {
    // Null keeps the asset that the field already has, whereas null for a reference clears it.
    if (data.is(Shape::Null)) return;
    if (!data.is(Shape::Text))
        return expected(data, place, format("the name of a {}", type.assetKind), problems);
    const std::string name = data.text();
    // This stands before the address test because a check has to look at the name even when there
    // is no field to fill. It asks whether the asset exists and assigns nothing.
    if (context.checkOnly) return checkAsset(type, name, place, context, problems);
    if (!address) return;
    std::string error;
    bool handled = false;
    // There are three outcomes. True means the context has assigned the asset. False with
    // `handled` set means it tried and failed, so its error is reported and the type's own
    // assignment is not attempted. False without `handled` leaves the work to the type.
    if (context.assignAsset && context.assignAsset(type, address, name, error, handled)) return;
    if (handled || !type.assignAsset(address, name, error))
        problems.push_back(format("{}: {}", place, error));
}

std::optional<Value> assetArgument(const TypeDesc& type, const std::string& text, const FindObject&,
                                   std::string& error) {
    // Asks the type directly, as there is no FieldContext here to consult.
    if (!type.assetExists(text)) {
        error = format("no {} named '{}'", type.assetKind, text);
        return std::nullopt;
    }
    return Value(text);
}

// ---- list ---------------------------------------------------------------------------------

Value readList(const TypeDesc& type, const void* address) {
    // A list is shown by its length, as a number; its elements are not part of the value.
    return static_cast<double>(type.listSize(address));
}

void decodeList(const TypeDesc& type, void* address, const FieldData& data, const std::string& place,
                FieldContext& context, std::vector<std::string>& problems) {
    if (!data.is(Shape::List)) return expected(data, place, "a list", problems);
    // The resize comes before any element address is taken, since resizing may move the elements.
    // The list ends up as long as the data, so [] empties it.
    if (address) type.listResize(address, data.size());
    // A bad element is reported under its own index, for example "items[2]", and the rest are
    // still decoded. With no list to fill, the elements get null addresses and are only checked.
    for (std::size_t i = 0; i < data.size(); ++i)
        decodeValue(*type.element, address ? type.listAt(address, i) : nullptr, data.item(i),
                    format("{}[{}]", place, i), context, problems);
}

// ---- record -------------------------------------------------------------------------------

Value readRecord(const TypeDesc& type, const void*) {
    // A record is shown by its type's name alone; its contents are not read.
    return type.targetType() ? type.targetType()->name() : std::string("record");
}

void decodeRecord(const TypeDesc& type, void* address, const FieldData& data, const std::string& place,
                  FieldContext& context, std::vector<std::string>& problems) {
    const TypeInfo* info = type.targetType();
    if (!info) {
        problems.push_back(format("{}: its record type is not registered", place));
        return;
    }
    if (!data.is(Shape::Object))
        return expected(data, place, format("an object of {} fields", info->name()), problems);
    // A null address is passed on as a null owner, so a record inside a checked list is checked
    // too. Fields that the data does not mention keep their values.
    decodeMembers(*info, address, data, place, context, problems);
}

// ---- The table: one entry per kind, in the order of FieldKind ------------------------------

constexpr FieldKindEntry kKinds[] = {
    {FieldKind::Bool, "bool", readBool, writeBool, decodeBool, boolArgument},
    {FieldKind::Int, "int", readInt, writeNumber, decodeInt, numberArgument},
    {FieldKind::Float, "float", readFloatField, writeNumber, decodeFloat, numberArgument},
    {FieldKind::String, "string", readString, writeString, decodeString, stringArgument},
    {FieldKind::Vec2, "Vector2", readVec2, writeVec2, decodeVec2, noArgument},
    {FieldKind::Vec3, "Vector3", readVec3, writeVec3, decodeVec3, noArgument},
    {FieldKind::Color, "Color", readColor, noSingleValue, decodeColor, noArgument},
    {FieldKind::Enum, "enum", readEnum, writeEnum, decodeEnum, enumArgument},
    {FieldKind::Reference, "reference", readReference, writeReference, decodeReference, referenceArgument},
    {FieldKind::Asset, "asset", readAsset, writeAsset, decodeAsset, assetArgument},
    {FieldKind::List, "List", readList, noSingleValue, decodeList, noArgument},
    {FieldKind::Record, "record", readRecord, noSingleValue, decodeRecord, noArgument},
};

// Compares each row's kind with its position, and the number of rows with the number of kinds.
// Either test alone would miss something: a table cut short can still be in order, and a full one
// can have two rows swapped.
constexpr bool tableFollowsTheEnum() {
    for (std::size_t i = 0; i < std::size(kKinds); ++i)
        if (static_cast<std::size_t>(kKinds[i].kind) != i) return false;
    return std::size(kKinds) == kFieldKindCount;
}
// A new kind added without its row, or in another place than in the enum, stops the build here
// instead of sending values to the wrong functions.
static_assert(tableFollowsTheEnum(), "every FieldKind has its entry, in the enum's order");

} // namespace

// A plain index with no range check, so `kind` must be a real FieldKind; the assertion above makes
// the position the right one.
const FieldKindEntry& fieldKind(FieldKind kind) {
    return kKinds[static_cast<std::size_t>(kind)];
}

// The span points at a constant table that lives as long as the program, so it may be kept.
std::span<const FieldKindEntry> fieldKinds() {
    return kKinds;
}

// The address carries no type of its own: it must point at a live value of exactly the type that
// `type` describes, because the readers cast it unchecked. The same holds for writeValue.
Value readValue(const TypeDesc& type, const void* address) {
    return fieldKind(type.kind).read(type, address);
}

bool writeValue(const TypeDesc& type, void* address, const Value& value, std::string& error) {
    return fieldKind(type.kind).write(type, address, value, error);
}

// Lists and records come back here for their parts, with `place` growing on the way, so a message
// can name a spot such as "items[2].speed". Here the address may be null, unlike in readValue and
// writeValue.
void decodeValue(const TypeDesc& type, void* address, const FieldData& data, const std::string& place,
                 FieldContext& context, std::vector<std::string>& problems) {
    fieldKind(type.kind).decode(type, address, data, place, context, problems);
}

void decodeMembers(const TypeInfo& type, void* owner, const FieldData& fields, const std::string& place,
                   FieldContext& context, std::vector<std::string>& problems) {
    fields.forEachMember([&](const std::string& key, const FieldData& value) {
        // These two keys are skipped without a message at every level, inside records too, so a
        // registered field with either name would not be filled from data.
        if (key == "type" || key == "enabled") return;
        const Field* field = type.findField(key);
        // An unknown key, such as a misspelt one, is reported, and the visit goes on to the
        // remaining keys.
        if (!field) {
            problems.push_back(format("{}: {} has no field '{}'", place, type.name(), key));
            return;
        }
        // The address is worked out only for a real owner; with none, null goes down and the value
        // is just checked.
        decodeValue(*field->type, owner ? field->address(owner) : nullptr, value, place + "." + key, context,
                    problems);
    });
}

} // namespace rd
