/*
 * Keeps the simulation and the scene's transforms in step. Colliders enter a list when switched
 * on, and each physics step first brings the bodies up to date with their colliders and
 * Rigidbodies, then steps the world, then writes poses and velocities back, and only then tells
 * components about contacts. Each entry remembers what it last handed to the world, so only
 * differences are sent, and a value read back from the simulation is not mistaken for a change by
 * the game. Removed bodies are remembered until the end of the step, so their last contacts can
 * still be delivered.
 */
#include "platform/physics/PhysicsSystem.h"

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SystemOrder.h"
#include "platform/physics/BodyDesc.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace rd {
namespace {

// Physics comes early among the systems; nothing else depends on its place.
[[maybe_unused]] const bool registered = EngineSystems::add(
    "physics", SystemOrder::kPhysics, [](const EngineOptions&) { return std::make_unique<PhysicsSystem>(); });

Pose poseOf(const Transform& t) {
    return {t.position(), t.rotation()};
}

bool sameShape(const ColliderShape& a, const ColliderShape& b) {
    return a.type == b.type && a.halfExtents == b.halfExtents && a.radius == b.radius && a.centre == b.centre;
}

bool usableMass(float mass) {
    return std::isfinite(mass) && mass > 0;
}

std::uint64_t keyOf(ObjectId id) {
    return std::uint64_t(id.index) << 32 | id.generation;
}

} // namespace

PhysicsSystem::PhysicsSystem() = default;
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::current() {
    Engine* engine = Engine::current();
    return engine ? engine->system<PhysicsSystem>() : nullptr;
}

// A collider switched off and on between two steps is still listed and is not added twice. New
// entries go to the end, and findRigidbodies relies on that order to break ties.
void PhysicsSystem::track(Collider& collider) {
    const bool known = std::any_of(entries_.begin(), entries_.end(),
                                   [&](const Entry& e) { return e.collider.id() == collider.id(); });
    if (known) return;
    Entry& e = entries_.emplace_back();
    e.collider = &collider;
}

void PhysicsSystem::physicsStep(double seconds) {
    const float step = static_cast<float>(seconds);
    // Must come first: the passes below use each entry's collider without a null check.
    dropSwitchedOff();
    findRigidbodies();
    for (Entry& e : entries_) {
        e.complainedThisStep = false;
        updateBody(e);
        handOver(e, step);
        if (!e.complainedThisStep) e.complaint.clear(); // mended: a new fault gets its own line
    }
    world_.step(step);
    writeBack();
    // Runs after the write-back, so handlers see the transforms and velocities of the finished
    // step.
    deliverEvents();
    retired_.clear();
}

void PhysicsSystem::dropSwitchedOff() {
    std::erase_if(entries_, [&](Entry& e) {
        const Collider* c = e.collider.get();
        if (c && c->isActiveAndEnabled()) return false;
        retire(e);
        return true;
    });
}

// Which Rigidbody each collider belongs to now, and which collider a dynamic Rigidbody is
// simulated as: a solid one before a trigger, one on its own object before one below it, and the
// first switched on among equals.
void PhysicsSystem::findRigidbodies() {
    std::unordered_map<std::uint64_t, Entry*> simulatedAs;
    for (Entry& e : entries_) {
        Rigidbody* rb = e.collider->attachedRigidbody();
        e.rigidbody = rb;
        e.simulatesRigidbody = false;
        if (!rb) continue;
        // Solid on its own object ranks 0, solid below 1, trigger on its own object 2, trigger
        // below 3. Only a strictly lower rank replaces the choice, so the earliest entry wins a
        // tie.
        const auto rank = [&](const Entry& x) {
            const bool below = &x.collider->gameObject() != &rb->gameObject();
            return (x.collider->isTrigger ? 2 : 0) + (below ? 1 : 0);
        };
        auto [chosen, first] = simulatedAs.try_emplace(keyOf(rb->id()), &e);
        if (!first && rank(e) < rank(*chosen->second)) chosen->second = &e;
    }
    for (auto& [rb, e] : simulatedAs)
        e->simulatesRigidbody = true;
}

BodyKind PhysicsSystem::wantedKind(Entry& e) {
    Rigidbody* rb = e.rigidbody.get();
    if (!rb) return BodyKind::Static;
    if (rb->isKinematic) return BodyKind::Kinematic;
    if (!usableMass(rb->mass)) {
        complain(e, format("{} needs a positive mass to be simulated, got {}; it only follows its transform",
                           rb->describe(), rb->mass));
        return BodyKind::Kinematic;
    }
    return BodyKind::Dynamic;
}

// A dynamic body is one collider in the world; others of the same Rigidbody would push it about.
bool PhysicsSystem::leftOut(Entry& e) {
    const Rigidbody* rb = e.rigidbody.get();
    // With an unusable mass the colliders all become kinematic in wantedKind, so none has to give
    // way.
    if (!rb || rb->isKinematic || e.simulatesRigidbody || !usableMass(rb->mass)) return false;
    complain(e, format("{} is left out: its Rigidbody {} is dynamic, and a dynamic body is simulated as one "
                       "collider (solid before trigger, on its own object before below it)",
                       e.collider->describe(), rb->gameObject().path()));
    return true;
}

void PhysicsSystem::updateBody(Entry& e) {
    if (leftOut(e)) {
        retire(e);
        return;
    }
    const Collider& c = *e.collider.get();
    const BodyKind kind = wantedKind(e);
    const ColliderShape shape = c.shape();
    // Either there was no body yet or the last attempt failed; building is tried again each step
    // until it works.
    if (!e.body.valid()) {
        build(e, kind, shape);
        return;
    }
    const Rigidbody* rb = e.rigidbody.get();
    // Mass is compared only for dynamic bodies; one changed while the body was kinematic is
    // noticed here once it turns dynamic.
    const bool massChanged = kind == BodyKind::Dynamic && rb->mass != e.mass;
    if (!sameShape(shape, e.shape) || c.isTrigger != e.trigger || massChanged) {
        retire(e);
        build(e, kind, shape);
        return;
    }
    if (kind != e.kind) {
        world_.setKind(e.body, kind);
        e.kind = world_.kind(e.body);
    }
}

void PhysicsSystem::build(Entry& e, BodyKind kind, const ColliderShape& shape) {
    const Collider& c = *e.collider.get();
    BodyDesc desc;
    desc.name = c.describe();
    desc.kind = kind;
    desc.shape = shape;
    desc.trigger = c.isTrigger;
    desc.material = c.material;
    desc.pose = poseOf(c.transform());
    if (Rigidbody* rb = e.rigidbody.get()) {
        desc.mass = rb->mass;
        desc.gravity = rb->useGravity;
        desc.constraints = rb->constraints();
        if (kind == BodyKind::Dynamic) desc.velocity = rb->velocity;
    }
    if (auto problem = desc.problem(); !problem.empty()) {
        // The entry keeps an invalid id, which handOver, writeBack and deliverEvents skip.
        complain(e, format("{} cannot take part in physics: {}", c.describe(), problem));
        return;
    }
    e.body = world_.addBody(desc);
    if (!e.body.valid()) return; // the world has said why
    e.kind = kind;
    e.shape = shape;
    e.trigger = desc.trigger;
    e.mass = desc.mass;
    e.material = desc.material;
    e.gravity = desc.gravity;
    e.constraints = desc.constraints;
    e.pose = desc.pose;
    // The velocity went in with the description; marking it as read back stops handOverRigidbody
    // from sending it again.
    if (Rigidbody* rb = e.rigidbody.get(); rb && kind == BodyKind::Dynamic)
        rb->velocityReadBack_ = rb->velocity;
}

void PhysicsSystem::retire(Entry& e) {
    if (!e.body.valid()) return;
    world_.removeBody(e.body);
    // Events about this body still carry its old id, so deliverEvents needs the side after the
    // entry has let go of it.
    retired_.emplace_back(e.body, ContactDelivery::Side{e.collider, e.rigidbody, Vec3(0)});
    e.body = {};
}

void PhysicsSystem::handOver(Entry& e, float seconds) {
    if (!e.body.valid()) return;
    const Collider& c = *e.collider.get();
    if (c.material != e.material) {
        world_.setMaterial(e.body, c.material); // a bad one is logged once, as the change comes
        e.material = c.material;
    }
    const Pose now = poseOf(c.transform());
    if (now != e.pose) {
        if (auto problem = now.problem(); !problem.empty())
            complain(e, format("{} cannot be moved: {}", c.describe(), problem));
        else
            world_.setPose(e.body, now);
        e.pose = now;
    }
    Rigidbody* rb = e.rigidbody.get();
    if (rb && e.simulatesRigidbody) handOverRigidbody(e, *rb, seconds);
}

void PhysicsSystem::handOverRigidbody(Entry& e, Rigidbody& rb, float seconds) {
    const Vec3 impulse = rb.takeImpulse(seconds);
    if (e.kind != BodyKind::Dynamic) return; // kinematic bodies go where the game puts them
    if (rb.useGravity != e.gravity) {
        world_.setGravityEnabled(e.body, rb.useGravity);
        e.gravity = rb.useGravity;
    }
    if (rb.constraints() != e.constraints) {
        world_.setConstraints(e.body, rb.constraints());
        e.constraints = rb.constraints();
    }
    // If the last read-back was 5 along x and the game has since set 8, the 8 is sent; if
    // untouched, the world keeps its own value. The velocity must go in before the impulse, which
    // it would otherwise overwrite.
    if (rb.velocity != rb.velocityReadBack_) world_.setVelocity(e.body, rb.velocity);
    if (impulse != Vec3(0)) world_.addImpulse(e.body, impulse);
    // Contacts report how bodies met, so this is taken before the solver changes it, with the new
    // velocity and impulse included.
    e.velocityBeforeStep = world_.velocity(e.body);
}

void PhysicsSystem::writeBack() {
    const std::vector<BodyId>& moved = world_.movedBodies();
    const std::unordered_set<BodyId> movedSet(moved.begin(), moved.end());
    for (Entry& e : entries_) {
        if (!e.body.valid()) continue;
        if (movedSet.contains(e.body)) moveToBody(e, world_.pose(e.body));
        Rigidbody* rb = e.rigidbody.get();
        if (rb && e.simulatesRigidbody) rb->velocity = rb->velocityReadBack_ = world_.velocity(e.body);
    }
}

// A dynamic body carries its Rigidbody's object, with the collider where it sits on it.
void PhysicsSystem::moveToBody(Entry& e, const Pose& body) {
    Transform& collider = e.collider->transform();
    Rigidbody* rb = e.rigidbody.get();
    Transform& carried = rb ? rb->transform() : collider;
    if (&carried == &collider) {
        collider.setRotation(body.rotation);
        collider.setPosition(body.position);
    } else {
        // Both are measured before anything moves, because moving the ancestor takes the collider
        // along. With no rotation, an ancestor at (0, 0, 0), a collider at (0, 1, 0) and a body at
        // (5, 3, 0), the offset is (0, 1, 0) and the ancestor goes to (5, 2, 0).
        const Quat towardsCarried = glm::inverse(carried.rotation());
        const Quat turn = towardsCarried * collider.rotation();
        const Vec3 offset = towardsCarried * (collider.position() - carried.position());
        const Quat rotation = glm::normalize(body.rotation * glm::inverse(turn));
        carried.setRotation(rotation);
        carried.setPosition(body.position - rotation * offset);
    }
    // Read from the transform rather than copied from the body, so rounding on the way through
    // does not look like a move by the game in the next step.
    e.pose = poseOf(collider);
}

void PhysicsSystem::deliverEvents() {
    if (world_.events().empty()) return;
    sides_.clear();
    for (const Entry& e : entries_) {
        if (!e.body.valid()) continue;
        Vec3 velocity(0);
        if (e.kind == BodyKind::Dynamic) velocity = e.velocityBeforeStep;
        if (e.kind == BodyKind::Kinematic) velocity = world_.velocity(e.body);
        sides_[e.body] = {e.collider, e.rigidbody, velocity};
    }
    // A collider rebuilt in this step appears under its old and its new body id, which lets
    // ContactDelivery join the old body's exit to the new one's enter.
    for (const auto& [body, side] : retired_)
        sides_[body] = side;
    // Handlers cannot step the world, but a copy keeps the loop independent of it all the same.
    const std::vector<ContactEvent> events = world_.events();
    ContactDelivery(sides_).deliver(events);
}

void PhysicsSystem::complain(Entry& e, const std::string& problem) {
    // Set even for a repeated message, so physicsStep keeps the stored text while the fault lasts
    // and the log gets one line.
    e.complainedThisStep = true;
    if (problem == e.complaint) return;
    e.complaint = problem;
    Log::error("Physics: " + problem);
}

} // namespace rd
