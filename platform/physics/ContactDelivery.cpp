/*
 * Turns the contact events of a step into hook calls on components. Planning comes first and runs
 * no game code: it matches body ids to sides, drops pairs with nothing to report, and merges an
 * exit and an enter of the same pair into a stay. Then each planned event is told twice, the
 * second time with the pair and the normals turned round. The plan points into the event list and
 * the sides map, so both must stay unchanged until delivery ends.
 */
#include "platform/physics/ContactDelivery.h"

#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/physics/Collision.h"

#include <algorithm>
#include <set>

namespace rd {
namespace {

using Kind = ContactEvent::Kind;

bool isEnter(Kind kind) {
    return kind == Kind::TriggerEnter || kind == Kind::CollisionEnter;
}
bool isExit(Kind kind) {
    return kind == Kind::TriggerExit || kind == Kind::CollisionExit;
}
Kind stayOf(Kind enter) {
    return enter == Kind::TriggerEnter ? Kind::TriggerStay : Kind::CollisionStay;
}

std::uint64_t whole(ObjectId id) {
    // The index is widened before the shift so its bits survive; index 1 with generation 2 gives
    // 4294967298.
    return std::uint64_t(id.index) << 32 | id.generation;
}

const char* hookName(Kind kind) {
    switch (kind) {
    case Kind::TriggerEnter:
        return "onTriggerEnter";
    case Kind::TriggerStay:
        return "onTriggerStay";
    case Kind::TriggerExit:
        return "onTriggerExit";
    case Kind::CollisionEnter:
        return "onCollisionEnter";
    case Kind::CollisionStay:
        return "onCollisionStay";
    case Kind::CollisionExit:
        return "onCollisionExit";
    }
    return "a contact hook";
}

// Collision hooks dereference `collision`, so it may be null only for the trigger kinds.
void callHook(Component& receiver, Kind kind, Collider& other, const Collision* collision) {
    switch (kind) {
    case Kind::TriggerEnter:
        receiver.onTriggerEnter(other);
        break;
    case Kind::TriggerStay:
        receiver.onTriggerStay(other);
        break;
    case Kind::TriggerExit:
        receiver.onTriggerExit(other);
        break;
    case Kind::CollisionEnter:
        receiver.onCollisionEnter(*collision);
        break;
    case Kind::CollisionStay:
        receiver.onCollisionStay(*collision);
        break;
    case Kind::CollisionExit:
        receiver.onCollisionExit(*collision);
        break;
    }
}

} // namespace

void ContactDelivery::deliver(const std::vector<ContactEvent>& events) {
    for (const Planned& p : plan(events)) {
        tell(*p.self, *p.other, *p.event, p.kind);
        tell(*p.other, *p.self, p.event->forOther(), p.kind);
    }
}

std::vector<ContactDelivery::Planned> ContactDelivery::plan(const std::vector<ContactEvent>& events) const {
    std::vector<Planned> planned;
    std::set<PairKey> exits;
    std::set<PairKey> enters;
    for (const ContactEvent& e : events) {
        const Side* self = liveSide(e.body);
        const Side* other = liveSide(e.other);
        if (!self || !other || oneBody(*self, *other)) continue;
        planned.push_back({&e, e.kind, self, other});
        // Solid and trigger contacts of the same two colliders get different keys, so a switch
        // between them keeps its exit and its enter.
        const PairKey key = pairKey(*self, *other, e.isTrigger());
        if (isExit(e.kind)) exits.insert(key);
        if (isEnter(e.kind)) enters.insert(key);
    }
    // A pair that left and entered in one step is the same two colliders still touching.
    std::erase_if(planned, [&](const Planned& p) {
        return isExit(p.kind) && enters.contains(pairKey(*p.self, *p.other, p.event->isTrigger()));
    });
    // The exit has gone from the plan, but its key is still in `exits`, which is how the matching
    // enter is known to be a continuation.
    for (Planned& p : planned)
        if (isEnter(p.kind) && exits.contains(pairKey(*p.self, *p.other, p.event->isTrigger())))
            p.kind = stayOf(p.kind);
    return planned;
}

// Parts of one Rigidbody touching each other, as the colliders of a kinematic train may.
bool ContactDelivery::oneBody(const Side& a, const Side& b) {
    // Two static colliders both hold an empty Rigidbody reference, so equal ids alone prove
    // nothing; the reference must also be live.
    return a.rigidbody.id() == b.rigidbody.id() && a.rigidbody;
}

const ContactDelivery::Side* ContactDelivery::liveSide(BodyId body) const {
    const auto found = sides_.find(body);
    if (found == sides_.end() || !found->second.collider) return nullptr;
    return &found->second;
}

void ContactDelivery::tell(const Side& self, const Side& other, const ContactEvent& seen, Kind kind) const {
    const bool collision = !seen.isTrigger();
    Collision details;
    if (collision) details = collisionOf(self, other, seen);
    for (const Ref<Component>& ref : receiversOf(self)) {
        Component* receiver = ref.get();
        if (!receiver || !receiver->isActiveAndEnabled() || receiver->gameObject().isDestroyPending())
            continue;
        Collider* otherCollider = other.collider.get();
        // Return rather than continue: with the other collider gone there is nothing to pass to
        // the remaining receivers either.
        if (!otherCollider) return;
        Lifecycle::dispatch(*receiver, hookName(kind), [&] {
            callHook(*receiver, kind, *otherCollider, collision ? &details : nullptr);
        });
    }
}

// Gathers references before the first call, so handlers may add or remove components without
// upsetting the loop in tell; a component added to this side by one of them is not in the list.
// When the Rigidbody sits on the collider's own object, that object is listed once.
std::vector<Ref<Component>> ContactDelivery::receiversOf(const Side& side) {
    std::vector<Ref<Component>> receivers;
    Collider* collider = side.collider.get();
    if (!collider) return receivers;
    auto addAllOf = [&](GameObject& object) {
        for (std::size_t i = 0; i < object.componentCount(); ++i)
            receivers.emplace_back(&object.componentAt(i));
    };
    addAllOf(collider->gameObject());
    if (Rigidbody* rb = side.rigidbody.get(); rb && &rb->gameObject() != &collider->gameObject())
        addAllOf(rb->gameObject());
    return receivers;
}

Collision ContactDelivery::collisionOf(const Side& self, const Side& other, const ContactEvent& seen) {
    Collision c;
    c.collider = other.collider;
    if (Collider* o = other.collider.get()) c.gameObject = &o->gameObject();
    c.rigidbody = other.rigidbody;
    c.thisCollider = self.collider;
    // A side moving at (5, 0, 0) into a still wall gets (-5, 0, 0); against the wall's normal (-1,
    // 0, 0) that is a closing speed of 5.
    c.relativeVelocity = other.velocity - self.velocity;
    for (const ContactEvent::Point& p : seen.points) {
        c.contacts.push_back({p.position, p.normal, p.separation, p.impulse, self.collider, other.collider});
        c.impulse += p.normal * p.impulse;
    }
    return c;
}

ContactDelivery::PairKey ContactDelivery::pairKey(const Side& a, const Side& b, bool trigger) {
    // Ordering the two ids makes the key the same whichever collider the event names first.
    const std::uint64_t first = whole(a.collider.id());
    const std::uint64_t second = whole(b.collider.id());
    return {std::min(first, second), std::max(first, second), trigger};
}

} // namespace rd
