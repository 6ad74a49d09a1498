#pragma once

#include "platform/core/Ref.h"

#include <algorithm>
#include <vector>

namespace rd {

// The components of one type that are switched on now, in the order they were switched on, for
// systems that visit them every frame (the renderer's cameras and models). A component adds
// itself in onEnable and removes itself in onDisable; references to destroyed ones drop out.
template <class T> class EnabledList {
public:
    static void add(T& component) { list().emplace_back(&component); }
    static void remove(T& component) {
        std::erase_if(list(), [&](const Ref<T>& r) { return !r || r.get() == &component; });
    }
    static const std::vector<Ref<T>>& all() {
        std::erase_if(list(), [](const Ref<T>& r) { return !r; });
        return list();
    }

private:
    static std::vector<Ref<T>>& list() {
        static std::vector<Ref<T>> components;
        return components;
    }
};

} // namespace rd
