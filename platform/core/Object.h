#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace rd {

// A generational id: the slot of a live object plus the generation of that slot. A destroyed
// object's slot is reused with a new generation, so an old id never finds the new object.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 is never a live generation: a default id is empty
    bool operator==(const ObjectId&) const = default;
};

// Base of everything a weak reference can point at (scene objects and components). Each object
// owns one slot of the object table for as long as it lives. Only the main thread touches it.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    static Object* find(ObjectId id);
    static std::size_t liveCount();

private:
    ObjectId id_;
};

// The registered name of a type ("Slider"), or its demangled C++ name when it is not registered.
std::string readableTypeName(const std::type_info& type);

// Thrown when code uses a reference whose object is gone; the engine catches it around every
// call into game code and turns it into one error line naming the component and the call.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

} // namespace rd
