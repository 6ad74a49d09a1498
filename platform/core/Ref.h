#pragma once

#include "platform/core/Object.h"

#include <typeinfo>

namespace rd {

// A weak reference to a scene object or component. It never dangles: once its object is
// destroyed it tests false and get() returns null. Dereferencing an empty reference throws
// MissingReference, which the engine reports as one error line instead of crashing.
// All references share this layout, so scene loading can fill any of them by id.
class RefBase {
public:
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

protected:
    RefBase() = default;
    explicit RefBase(ObjectId id) : id_(id) {}
    ObjectId id_;
    friend class RefAccess;
};

template <class T> class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : RefBase(object ? object->id() : ObjectId{}) {}
    Ref(T& object) : RefBase(object.id()) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : RefBase(other.id()) {}

    T* get() const { return dynamic_cast<T*>(Object::find(id_)); }
    T* operator->() const { return &require(); }
    T& operator*() const { return require(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* other) const { return get() == other; }

    template <class U> Ref<U> as() const { return Ref<U>(dynamic_cast<U*>(get())); }

private:
    T& require() const {
        T* object = get();
        if (!object)
            throw MissingReference("a reference to a destroyed or unset " + readableTypeName(typeid(T)) +
                                   " was used");
        return *object;
    }
};

// Scene loading writes ids straight into reference fields through this door.
class RefAccess {
public:
    static void assign(RefBase& ref, ObjectId id) { ref.id_ = id; }
};

} // namespace rd
