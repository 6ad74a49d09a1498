/*
 * Compares this step's touching pairs with those kept from the step before: a pair only in the old
 * set ends, one only in the new set starts, one in both stays. The stored pairs are replaced only
 * after both comparisons, so each touch is judged against the previous step.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

namespace rd {

ContactTracker::PairKey ContactTracker::keyOf(BodyId a, BodyId b) {
    // Ids 7 and 3 give (3, 7) in either order. minmax returns references to the parameters, and
    // the declared return type copies them out in time.
    return std::minmax(a, b);
}

ContactEvent ContactTracker::exitOf(const Pair& pair) {
    ContactEvent event;
    event.kind = pair.trigger ? ContactEvent::Kind::TriggerExit : ContactEvent::Kind::CollisionExit;
    event.body = pair.body;
    event.other = pair.other;
    return event;
}

void ContactTracker::update(const std::vector<Touch>& touching, std::vector<ContactEvent>& events) {
    std::map<PairKey, ContactEvent> now;
    for (const Touch& touch : touching) {
        auto [it, added] = now.try_emplace(keyOf(touch.body, touch.other));
        ContactEvent& event = it->second;
        if (added) {
            // The first touch listed for a pair decides which body the event is written for.
            event.body = touch.body;
            event.other = touch.other;
            event.kind =
                touch.trigger ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::CollisionEnter;
        }
        if (!touch.trigger) event.points.insert(event.points.end(), touch.points.begin(), touch.points.end());
    }

    for (const auto& [key, pair] : pairs_)
        if (!now.contains(key)) events.push_back(exitOf(pair));

    std::map<PairKey, Pair> next;
    for (auto& [key, event] : now) {
        const bool trigger = event.isTrigger();
        if (pairs_.contains(key))
            event.kind = trigger ? ContactEvent::Kind::TriggerStay : ContactEvent::Kind::CollisionStay;
        next.emplace(key, Pair{event.body, event.other, trigger});
        events.push_back(std::move(event));
    }
    pairs_ = std::move(next);
}

// A pair forgotten here that touches again in the next update counts as an enter, not a stay.
void ContactTracker::forget(BodyId id, std::vector<ContactEvent>& events) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first == id || it->first.second == id) {
            events.push_back(exitOf(it->second));
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
}

bool ContactTracker::touching(BodyId a, BodyId b) const {
    return pairs_.contains(keyOf(a, b));
}

} // namespace rd
