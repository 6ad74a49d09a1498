#pragma once

#include "platform/physics/BodyId.h"
#include "platform/physics/ContactEvent.h"

#include <map>
#include <utility>
#include <vector>

namespace rd {

// Remembers which pairs of bodies touched after the previous physics step, so that the pairs
// touching after this one become enter, stay and exit events.
class ContactTracker {
public:
    // One pair touching after a step. Points carry normals from `other` towards `body`.
    struct Touch {
        BodyId body;
        BodyId other;
        bool trigger = false;
        std::vector<ContactEvent::Point> points;
    };

    // Appends the events of one step: exits first, then enters and stays, each in the order of
    // the pairs' ids. A pair listed more than once has its points gathered into one event.
    void update(const std::vector<Touch>& touching, std::vector<ContactEvent>& events);

    // Appends an exit for every pair that the body is part of and forgets them.
    void forget(BodyId id, std::vector<ContactEvent>& events);

    bool touching(BodyId a, BodyId b) const;

private:
    using PairKey = std::pair<BodyId, BodyId>;
    struct Pair {
        BodyId body;
        BodyId other;
        bool trigger = false;
    };

    static PairKey keyOf(BodyId a, BodyId b);
    static ContactEvent exitOf(const Pair& pair);

    std::map<PairKey, Pair> pairs_;
};

} // namespace rd
