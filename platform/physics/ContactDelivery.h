#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/BodyId.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvent.h"
#include "platform/physics/Rigidbody.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace rd {

struct Collision;

// Hands the contact events of one physics step to the components of the objects involved: the
// object of each collider and, when it is another one, the object of the collider's Rigidbody.
// The side an event is written for hears first, then the other side. Components switched off or
// on objects marked for destruction hear nothing; a handler may destroy or switch off anything,
// since every receiver and every collider is looked up again before each call.
//
// Events that name a destroyed collider are dropped, since there is nothing left to hand over,
// and so are contacts between colliders of one Rigidbody. A collider rebuilt during the step (it
// changed its size or became a trigger) would leave and enter at once; that pair is told it stays
// instead.
class ContactDelivery {
public:
    // One body as the game knows it.
    struct Side {
        Ref<Collider> collider;
        Ref<Rigidbody> rigidbody;
        Vec3 velocity{0, 0, 0}; // how it moved through the step
    };
    using Sides = std::unordered_map<BodyId, Side>;

    explicit ContactDelivery(const Sides& sides) : sides_(sides) {}

    void deliver(const std::vector<ContactEvent>& events);

private:
    struct PairKey {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        bool trigger = false;
        auto operator<=>(const PairKey&) const = default;
    };
    struct Planned {
        const ContactEvent* event = nullptr;
        ContactEvent::Kind kind = ContactEvent::Kind::CollisionEnter;
        const Side* self = nullptr;
        const Side* other = nullptr;
    };

    std::vector<Planned> plan(const std::vector<ContactEvent>& events) const;
    const Side* liveSide(BodyId body) const;
    static bool oneBody(const Side& a, const Side& b);
    void tell(const Side& self, const Side& other, const ContactEvent& seen, ContactEvent::Kind kind) const;
    static std::vector<Ref<Component>> receiversOf(const Side& side);
    static Collision collisionOf(const Side& self, const Side& other, const ContactEvent& seen);
    static PairKey pairKey(const Side& a, const Side& b, bool trigger);

    const Sides& sides_;
};

} // namespace rd
