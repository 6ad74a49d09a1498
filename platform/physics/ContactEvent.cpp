/*
 * Classifies an event by its kind and rewrites it as the other body sees it; positions,
 * separations and impulses stay as they are, since only normals depend on the side.
 */
#include "platform/physics/ContactEvent.h"

#include <utility>

namespace rd {

bool ContactEvent::isTrigger() const {
    return kind == Kind::TriggerEnter || kind == Kind::TriggerStay || kind == Kind::TriggerExit;
}

ContactEvent ContactEvent::forOther() const {
    ContactEvent seen = *this;
    std::swap(seen.body, seen.other);
    for (Point& p : seen.points)
        p.normal = -p.normal;
    return seen;
}

} // namespace rd
