/*
 * Keeps component handlers as subscriptions and calls them in order when a point is reached.
 * Owners are held through Ref, so a destroyed one is noticed before its handler is called.
 */
#include "platform/spline/ControlPointEvent.h"

#include "platform/core/Lifecycle.h"

#include <algorithm>

namespace rd {

// Subscriptions of gone components stay in the list until the next raise, so the size alone would
// count too many.
std::size_t ControlPointEvent::listenerCount() const {
    return static_cast<std::size_t>(std::count_if(subscriptions_.begin(), subscriptions_.end(),
                                                  [](const Subscription& s) { return bool(s.owner); }));
}

ControlPointEvent::Subscriptions::const_iterator ControlPointEvent::find(const Component& owner,
                                                                         const Handler& handler) const {
    return std::find_if(subscriptions_.begin(), subscriptions_.end(), [&](const Subscription& s) {
        return s.owner.id() == owner.id() && s.handler->sameAs(handler);
    });
}

void ControlPointEvent::dropGoneListeners() {
    std::erase_if(subscriptions_, [](const Subscription& s) { return !s.owner; });
}

void ControlPointEvent::raise(const ControlPointReached& reached) {
    dropGoneListeners();
    // A copy: listeners may subscribe or unsubscribe while they are told.
    const Subscriptions listeners = subscriptions_;
    // A listener removed during this loop is still called this time, its handler kept alive by the
    // copy; one added waits for the next raise.
    for (const Subscription& listener : listeners) {
        Component* owner = listener.owner.get();
        if (!owner) continue; // went during an earlier listener's call
        Lifecycle::dispatch(*owner, "control point reached",
                            [&] { listener.handler->call(*owner, reached); });
    }
}

} // namespace rd
