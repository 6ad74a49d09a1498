/*
 * Gives bounds-checked access to a collision's contact points.
 */
#include "platform/physics/Collision.h"

#include "platform/core/Format.h"

#include <stdexcept>

namespace rd {

const ContactPoint& Collision::getContact(std::size_t index) const {
    if (index >= contacts.size()) {
        // A kept copy can outlive the other object, so the name is only read while the reference
        // still resolves.
        const GameObject* other = gameObject.get();
        throw std::out_of_range(format("the collision with '{}' has {} contact points, none at index {}",
                                       other ? other->path() : std::string("a destroyed object"),
                                       contacts.size(), index));
    }
    return contacts[index];
}

} // namespace rd
