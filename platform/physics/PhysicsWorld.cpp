/*
 * Keeps a map from ids to bodies, each owning its Bullet shape, motion state and rigid body, and
 * runs them in one Bullet world. The public methods look a body up by id and check what they are
 * given; velocities, impulses, gravity, constraints and materials then reach Bullet at once, while
 * poses are only noted until the next step. A step hands those poses over, simulates, reads
 * dynamic bodies back and passes the touching pairs to the ContactTracker, in that order. The
 * event and moved lists are refilled by each step, so a caller reads them before stepping again.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>

namespace rd {
namespace {

// Surfaces this close count as touching, so that a body resting on another does not flicker
// between touching and not touching from one step to the next.
constexpr float kContactOffset = 0.01f;
// Bullet's usual collision margin, made smaller for boxes thinner than it.
constexpr float kBoxMargin = 0.04f;

// Collision groups. Bullet's own defaults put kinematic bodies with the static ones, which
// never meet each other, so a driven train would pass through a static wall unnoticed.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kEverything = btBroadphaseProxy::AllFilter;

btVector3 toBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
btQuaternion toBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Vec3 fromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// Bullet stores w last, while Quat's constructor takes it first, so the order changes here.
Quat fromBullet(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
// Gives 1 for a free axis and 0 for a frozen one, to be multiplied in. With y frozen the result is
// (1, 0, 1), which turns a velocity of (3, -2, 1) into (3, 0, 1).
btVector3 keepAxes(BodyConstraints::Axes frozen) {
    return {frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f};
}
// One NaN or infinite component is enough to refuse a vector; inside the solver it would spread to
// the body's position and to whatever it touches.
bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Touching surfaces share the average of their values, so that a bouncy ball still bounces on
// a plain floor (Bullet multiplies them by default).
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) / 2;
}
// A ball of 0.8 on a floor of 0 bounces with 0.4; multiplied, the two would give 0 and no bounce.
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) / 2;
}

const char* kindName(BodyKind kind) {
    switch (kind) {
    case BodyKind::Static:
        return "static";
    case BodyKind::Kinematic:
        return "kinematic";
    case BodyKind::Dynamic:
        return "dynamic";
    }
    return "unknown";
}

// The shape is built around its own origin. The collider's centre offset is not part of it but
// goes into the body's transform, see transformOf().
std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& shape) {
    switch (shape.type) {
    case ColliderShape::Type::Box: {
        auto box = std::make_unique<btBoxShape>(toBullet(shape.halfExtents));
        // Bullet shrinks an inner box by the margin and keeps the outer size, so a margin above
        // the thinnest half extent would turn the inner box inside out. Half extents of (0.5,
        // 0.01, 0.5) get a margin of 0.005 instead of 0.04.
        const float thinnest = std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
        box->setMargin(std::min(kBoxMargin, thinnest / 2));
        return box;
    }
    case ColliderShape::Type::Sphere:
        return std::make_unique<btSphereShape>(shape.radius);
    case ColliderShape::Type::GroundPlane:
        // The plane passes through the body's origin, so its height comes from the pose alone.
        return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
    }
    return nullptr;
}

// One body with its Bullet objects. Bullet's body sits at the centre of the shape, so that the
// mass is centred on the collider; the game's pose is the body's origin.
struct Body {
    // The same id as the body's key in the map, so that a contact, which only leads to the Body,
    // can name it.
    BodyId id;
    std::string name;
    BodyKind kind = BodyKind::Static;
    bool trigger = false;
    // From the pose's position to the middle of the shape, along the body's own axes. Zero for a
    // ground plane.
    Vec3 centre{0, 0, 0};
    // Mass, gravity and constraints are remembered whatever the kind is, so that a body turned
    // dynamic later gets them back.
    float mass = 1;
    bool gravity = true;
    BodyConstraints constraints;
    PhysicsMaterial material;
    Pose pose;                 // as the game set it, or as the last step left a dynamic body
    btTransform lastTransform; // of a dynamic body before the step, to see whether it moved
    // The rigid body points to the shape and the motion state. Members are destroyed in reverse
    // order, so it has to stay declared after both.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> rigid;

    // Adds the turned centre to the position. At (0, 1, 0), turned 90 degrees about y, a centre of
    // (1, 0, 0) puts the Bullet body at (0, 1, -1).
    btTransform transformOf(const Pose& p) const {
        const Quat rotation = glm::normalize(p.rotation);
        return btTransform(toBullet(rotation), toBullet(p.position + rotation * centre));
    }
    // The exact reverse of transformOf(): the offset is turned by the simulated rotation and taken
    // off again, so both have to change together.
    Pose poseOf(const btTransform& t) const {
        const Quat rotation = fromBullet(t.getRotation());
        return {fromBullet(t.getOrigin()) - rotation * centre, rotation};
    }
    std::string label() const { return format("{} body '{}' ({})", kindName(kind), name, id.value()); }
};

// The pointer is set in add() and stays valid while the body is in the world, because the map
// holds each Body by pointer and never moves it.
const Body* bodyOf(const btCollisionObject* object) {
    return static_cast<const Body*>(object->getUserPointer());
}

// Which side of a touching pair the event is written for: the trigger, if only one is.
bool firstIsSelf(const Body& a, const Body& b) {
    // A trigger with id 9 touching a solid body with id 3 is therefore the event's own side,
    // despite its higher id.
    if (a.trigger != b.trigger) return a.trigger;
    // With two triggers or two solid bodies the lower id decides. That does not depend on Bullet's
    // order, so a pair keeps its sides from step to step.
    return a.id < b.id;
}

} // namespace

// Member order matters here: the Bullet world is declared after the parts it is constructed from,
// and so is destroyed before them.
struct PhysicsWorld::Impl {
    Vec3 gravity;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::map<BodyId, std::unique_ptr<Body>> bodies; // ordered by id, which keeps every pass repeatable
    // A set, so a body posed several times between steps is handed over once, with its last pose.
    // Each id in it must still be in `bodies`, which is why remove() erases it here too.
    std::set<BodyId> posedSinceStep;
    ContactTracker contacts;
    std::vector<ContactEvent> events;
    std::vector<ContactEvent> exitsOfRemoved; // reported with the next step
    std::vector<BodyId> moved;
    // Raised before use, so the first body gets 1. A refused description uses up no id.
    std::uint32_t lastId = 0;

    explicit Impl(Vec3 g) : gravity(g) {
        // These callbacks are global in Bullet: they apply to every Bullet world in the process,
        // not just this one.
        gCalculateCombinedFrictionCallback = &averageFriction;
        gCalculateCombinedRestitutionCallback = &averageRestitution;
        world.setGravity(toBullet(gravity));
    }

    // `bodies` is declared after `world` and so dies first. Without this loop the world would be
    // left holding pointers to freed bodies when its own destructor runs.
    ~Impl() {
        for (auto& [id, body] : bodies)
            world.removeRigidBody(body->rigid.get());
    }

    // Used by operations that change a body, so an unknown id is logged under the operation's
    // name. The const overload stays silent for queries.
    Body* find(BodyId id, std::string_view operation) {
        auto it = bodies.find(id);
        if (it != bodies.end()) return it->second.get();
        Log::error(format("Physics: {}: there is no body {}", operation, id.value()));
        return nullptr;
    }
    const Body* find(BodyId id) const {
        auto it = bodies.find(id);
        return it == bodies.end() ? nullptr : it->second.get();
    }
    // Null means either no such body or one of the wrong kind; the reason is already logged, so
    // callers simply return.
    Body* findDynamic(BodyId id, std::string_view operation) {
        Body* body = find(id, operation);
        if (body && body->kind != BodyKind::Dynamic) {
            Log::error(format("Physics: {}: {} is not dynamic", operation, body->label()));
            return nullptr;
        }
        return body;
    }

    // Builds the body completely before it goes into the map; a description with a problem leaves
    // the world unchanged and gives an invalid id.
    BodyId add(const BodyDesc& desc) {
        if (auto problem = desc.problem(); !problem.empty()) {
            Log::error(format("Physics: cannot add body '{}': {}", desc.name, problem));
            return {};
        }
        auto body = std::make_unique<Body>();
        body->id = BodyId(++lastId);
        body->name = desc.name;
        body->kind = desc.kind;
        body->trigger = desc.trigger;
        body->centre = desc.shape.type == ColliderShape::Type::GroundPlane ? Vec3(0) : desc.shape.centre;
        body->mass = desc.mass;
        body->gravity = desc.gravity;
        body->constraints = desc.constraints;
        body->material = desc.material;
        body->pose = {desc.pose.position, glm::normalize(desc.pose.rotation)};
        body->shape = makeShape(desc.shape);
        body->motion = std::make_unique<btDefaultMotionState>(body->transformOf(body->pose));
        // The mass of 0 is only a placeholder: enterWorld() sets mass and inertia to suit the
        // kind, both here and when the kind changes.
        btRigidBody::btRigidBodyConstructionInfo info(0, body->motion.get(), body->shape.get());
        info.m_friction = desc.material.friction;
        info.m_restitution = desc.material.bounciness;
        body->rigid = std::make_unique<btRigidBody>(info);
        body->rigid->setUserPointer(body.get());
        // Keeps Bullet from giving the body the world's gravity when it is added, so that
        // applyGravity() alone decides whether it falls.
        body->rigid->setFlags(body->rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // Bullet still finds the contacts of such a body, which the events need, but pushes
        // nothing apart.
        if (desc.trigger)
            body->rigid->setCollisionFlags(body->rigid->getCollisionFlags() |
                                           btCollisionObject::CF_NO_CONTACT_RESPONSE);
        enterWorld(*body);
        // The velocities come before the constraints, which strip them along frozen axes: a start
        // velocity of (0, -5, 2) with y frozen becomes (0, 0, 2).
        if (body->kind == BodyKind::Dynamic) {
            body->rigid->setLinearVelocity(toBullet(desc.velocity));
            body->rigid->setAngularVelocity(toBullet(desc.angularVelocity));
            applyConstraints(*body);
        }
        // Starting from the present transform keeps a body that stays where it was added out of
        // the moved list.
        body->lastTransform = body->rigid->getWorldTransform();
        const BodyId id = body->id;
        bodies.emplace(id, std::move(body));
        return id;
    }

    // Gives the body the mass, flags and collision groups of its kind and adds it to the world.
    void enterWorld(Body& body) {
        btRigidBody& rigid = *body.rigid;
        // Only the two flags that tell the kind are cleared. The no-response flag survives, so a
        // trigger remains one when its kind changes.
        const int flags = rigid.getCollisionFlags() &
                          ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        switch (body.kind) {
        case BodyKind::Dynamic: {
            btVector3 inertia(0, 0, 0);
            body.shape->calculateLocalInertia(body.mass, inertia);
            rigid.setMassProps(body.mass, inertia);
            rigid.setCollisionFlags(flags);
            // Forced, because a body that was kinematic is in DISABLE_DEACTIVATION, a state that
            // the ordinary setter does not replace; it would never sleep again.
            rigid.forceActivationState(ACTIVE_TAG);
            rigid.setDeactivationTime(0);
            break;
        }
        case BodyKind::Kinematic:
            // Setting a mass of 0 makes Bullet mark the body static. The flags are written
            // afterwards from the copy taken above, which removes that mark from a kinematic body.
            rigid.setMassProps(0, btVector3(0, 0, 0));
            rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            // A sleeping kinematic body would ignore the poses that the game gives it.
            rigid.forceActivationState(DISABLE_DEACTIVATION);
            break;
        case BodyKind::Static:
            rigid.setMassProps(0, btVector3(0, 0, 0));
            rigid.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
            rigid.forceActivationState(ACTIVE_TAG);
            break;
        }
        // Setting the mass changes only the inertia along the body's own axes; this recomputes the
        // one in world axes that the solver uses.
        rigid.updateInertiaTensor();
        // A dynamic body's velocity is left alone, which lets a kinematic body that turns dynamic
        // carry on at its speed.
        if (body.kind != BodyKind::Dynamic) {
            rigid.setLinearVelocity(btVector3(0, 0, 0));
            rigid.setAngularVelocity(btVector3(0, 0, 0));
            rigid.setLinearFactor(btVector3(1, 1, 1));
            rigid.setAngularFactor(btVector3(1, 1, 1));
        }
        // Must come after the flags and mass: Bullet sorts a body into its lists by them on
        // adding, and fixes the group and mask then.
        world.addRigidBody(&rigid, groupOf(body.kind), maskOf(body.kind));
        applyGravity(body);
    }

    static int groupOf(BodyKind kind) {
        switch (kind) {
        case BodyKind::Dynamic:
            return kDynamicGroup;
        case BodyKind::Kinematic:
            return kKinematicGroup;
        case BodyKind::Static:
            return kStaticGroup;
        }
        return kDynamicGroup;
    }
    // The XOR clears the static bit from a mask with all bits set. Bullet needs both bodies to
    // accept each other, so two static bodies never pair up while a kinematic and a static one do.
    static int maskOf(BodyKind kind) {
        return kind == BodyKind::Static ? kEverything ^ kStaticGroup : kEverything;
    }

    void applyGravity(Body& body) {
        const bool falls = body.kind == BodyKind::Dynamic && body.gravity;
        body.rigid->setGravity(falls ? toBullet(gravity) : btVector3(0, 0, 0));
    }

    // Bullet scales what reaches a body by these factors; the velocity it already has along a
    // frozen axis is taken away as well, so the body stops there at once.
    void applyConstraints(Body& body) {
        btRigidBody& rigid = *body.rigid;
        const btVector3 linear = keepAxes(body.constraints.freezePosition);
        const btVector3 angular = keepAxes(body.constraints.freezeRotation);
        rigid.setLinearFactor(linear);
        rigid.setAngularFactor(angular);
        // The factors only affect later changes, so the present velocity is multiplied by them
        // here.
        rigid.setLinearVelocity(rigid.getLinearVelocity() * linear);
        rigid.setAngularVelocity(rigid.getAngularVelocity() * angular);
        // A sleeping body would not react to an axis that has just been released.
        rigid.activate(true);
    }

    void remove(BodyId id) {
        Body* body = find(id, "removeBody");
        if (!body) return;
        // The contacts are closed first, into a list of their own, since `events` may be being
        // read at this moment and is replaced by the next step.
        contacts.forget(id, exitsOfRemoved);
        // Has to precede the erase below, which destroys the rigid body that the world still
        // points to.
        world.removeRigidBody(body->rigid.get());
        posedSinceStep.erase(id);
        bodies.erase(id);
    }

    // The body leaves the world and enters it again under the same id. The ContactTracker is not
    // told, so a pair that still touches in the next step goes on without an exit and a new enter.
    void changeKind(Body& body, BodyKind kind) {
        if (kind == body.kind) return;
        if (kind != BodyKind::Static && body.shape->getShapeType() == STATIC_PLANE_PROXYTYPE) {
            Log::error(
                format("Physics: setKind: {} is a ground plane, which can only be static", body.label()));
            return;
        }
        // Written as a negation so that a NaN mass is refused along with zero and negative ones.
        // Bullet would treat a mass of 0 as static.
        if (kind == BodyKind::Dynamic && !(body.mass > 0)) {
            Log::error(format("Physics: setKind: {} has no positive mass to become dynamic", body.label()));
            return;
        }
        world.removeRigidBody(body.rigid.get());
        body.kind = kind;
        enterWorld(body);
        if (kind == BodyKind::Dynamic) applyConstraints(body);
        // Being switched to dynamic does not count as having moved.
        body.lastTransform = body.rigid->getWorldTransform();
    }

    // Poses set since the last step reach the bodies now. A kinematic body takes its pose from
    // its motion state when the step begins, and Bullet works out how fast it went; other bodies
    // are moved outright.
    void applyPosesSetSinceStep() {
        for (BodyId id : posedSinceStep) {
            Body& body = *bodies.at(id);
            const btTransform transform = body.transformOf(body.pose);
            // A kinematic body needs no more than this. Bullet divides the way from the old
            // transform by the step's length: 0.1 m in a step of 0.02 s is 5 m/s, and without a
            // new pose the speed falls back to 0.
            body.motion->setWorldTransform(transform);
            if (body.kind == BodyKind::Kinematic) continue;
            btRigidBody& rigid = *body.rigid;
            rigid.setWorldTransform(transform);
            // Bullet keeps a second transform for interpolation, which would otherwise still hold
            // the old place.
            rigid.setInterpolationWorldTransform(transform);
            world.updateSingleAabb(&rigid);
            if (body.kind == BodyKind::Dynamic) {
                rigid.activate(true);
                // The teleport itself is not reported as a move; the body is listed only if the
                // simulation then carries it further.
                body.lastTransform = transform;
            }
        }
        posedSinceStep.clear();
    }

    void readBackDynamicPoses() {
        moved.clear();
        for (auto& [id, body] : bodies) {
            if (body->kind != BodyKind::Dynamic) continue;
            const btTransform& now = body->rigid->getWorldTransform();
            // An exact comparison is intended: a sleeping body keeps its transform bit for bit,
            // and its pose then stays as it was instead of being converted again.
            if (now == body->lastTransform) continue;
            body->lastTransform = now;
            body->pose = body->poseOf(now);
            moved.push_back(id);
        }
    }

    // Bullet can hold a manifold for two bodies that are merely near each other, so only pairs
    // with at least one point close enough are returned.
    std::vector<ContactTracker::Touch> touchingPairs() {
        std::vector<ContactTracker::Touch> touches;
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
            const Body* a = bodyOf(manifold.getBody0());
            const Body* b = bodyOf(manifold.getBody1());
            if (!a || !b) continue;
            ContactTracker::Touch touch = touchOf(manifold, *a, *b);
            if (!touch.points.empty()) touches.push_back(std::move(touch));
        }
        return touches;
    }

    // Bullet's normal points from its second body towards its first, and which body comes first
    // is Bullet's choice: it is turned to point towards the body the event is written for.
    static ContactTracker::Touch touchOf(const btPersistentManifold& manifold, const Body& a, const Body& b) {
        const bool aIsSelf = firstIsSelf(a, b);
        ContactTracker::Touch touch;
        touch.body = aIsSelf ? a.id : b.id;
        touch.other = aIsSelf ? b.id : a.id;
        touch.trigger = a.trigger || b.trigger;
        for (int j = 0; j < manifold.getNumContacts(); ++j) {
            const btManifoldPoint& p = manifold.getContactPoint(j);
            // The distance is negative where the bodies overlap. A gap of 0.008 still counts as
            // touching, one of 0.02 does not, though Bullet may keep the point.
            if (p.getDistance() > kContactOffset) continue;
            ContactEvent::Point point;
            // Halfway between the two surfaces: with A's point at height 0.008 and B's at 0, the
            // event gets 0.004.
            point.position = fromBullet((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5));
            // With a floor of id 1 and a ball of id 2 on it, the result points down to the floor
            // either way: Bullet's normal is kept when the floor comes first and flipped when the
            // ball does.
            point.normal = fromBullet(p.m_normalWorldOnB) * (aIsSelf ? 1.0f : -1.0f);
            point.separation = p.getDistance();
            point.impulse = p.getAppliedImpulse();
            touch.points.push_back(point);
        }
        return touch;
    }

    void step(float seconds) {
        // Cleared before the check, so a refused step leaves both lists empty instead of repeating
        // the last step's. Poses and exits that are waiting are kept for the next valid step.
        events.clear();
        moved.clear();
        if (!std::isfinite(seconds) || !(seconds > 0)) {
            Log::error(format("Physics: step: the step must last a positive time, got {} s", seconds));
            return;
        }
        applyPosesSetSinceStep();
        // No sub-steps: the game already calls at a fixed rate, and one call is one step.
        world.stepSimulation(seconds, 0);
        readBackDynamicPoses();
        // Exits of removed bodies come first, ahead of what the tracker finds in this step.
        events = std::move(exitsOfRemoved);
        // A vector that has been moved from has no guaranteed content, so it is emptied
        // explicitly.
        exitsOfRemoved.clear();
        contacts.update(touchingPairs(), events);
    }
};

PhysicsWorld::PhysicsWorld(Vec3 gravity) : impl_(std::make_unique<Impl>(gravity)) {}
PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::addBody(const BodyDesc& desc) {
    return impl_->add(desc);
}

// Goes through the same checks as any other body and leaves the kind at BodyDesc's default.
BodyId PhysicsWorld::addGroundPlane(float height, PhysicsMaterial material, std::string name) {
    BodyDesc desc;
    desc.name = std::move(name);
    desc.shape = ColliderShape::groundPlane();
    desc.material = material;
    desc.pose.position = {0, height, 0};
    return impl_->add(desc);
}

void PhysicsWorld::removeBody(BodyId id) {
    impl_->remove(id);
}
bool PhysicsWorld::contains(BodyId id) const {
    return impl_->find(id) != nullptr;
}
std::size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}

// Empty for a body already removed, so handlers of its exit events cannot look its name up here.
std::string PhysicsWorld::name(BodyId id) const {
    const Body* body = impl_->find(id);
    return body ? body->name : std::string();
}

void PhysicsWorld::setPose(BodyId id, const Pose& pose) {
    Body* body = impl_->find(id, "setPose");
    if (!body) return;
    if (auto problem = pose.problem(); !problem.empty()) {
        Log::error(format("Physics: setPose: {}: {}", body->label(), problem));
        return;
    }
    // Only the record changes now; the Bullet body follows at the start of the next step.
    body->pose = {pose.position, glm::normalize(pose.rotation)};
    impl_->posedSinceStep.insert(id);
}

Pose PhysicsWorld::pose(BodyId id) const {
    const Body* body = impl_->find(id);
    return body ? body->pose : Pose{};
}

void PhysicsWorld::setKind(BodyId id, BodyKind kind) {
    if (Body* body = impl_->find(id, "setKind")) impl_->changeKind(*body, kind);
}

// An unknown id also answers Static; contains() tells the two apart.
BodyKind PhysicsWorld::kind(BodyId id) const {
    const Body* body = impl_->find(id);
    return body ? body->kind : BodyKind::Static;
}

bool PhysicsWorld::isTrigger(BodyId id) const {
    const Body* body = impl_->find(id);
    return body && body->trigger;
}

void PhysicsWorld::setVelocity(BodyId id, Vec3 velocity) {
    Body* body = impl_->findDynamic(id, "setVelocity");
    if (!body) return;
    if (!finite(velocity)) {
        Log::error(format("Physics: setVelocity: {}: velocity is not finite", body->label()));
        return;
    }
    // Takes effect at once, unlike a pose. The factor keeps frozen axes at 0, because Bullet's
    // setter does not apply it.
    body->rigid->setLinearVelocity(toBullet(velocity) * body->rigid->getLinearFactor());
    // A sleeping body would keep the new velocity without moving.
    body->rigid->activate(true);
}

Vec3 PhysicsWorld::velocity(BodyId id) const {
    const Body* body = impl_->find(id);
    return body ? fromBullet(body->rigid->getLinearVelocity()) : Vec3(0);
}

void PhysicsWorld::setAngularVelocity(BodyId id, Vec3 radiansPerSecond) {
    Body* body = impl_->findDynamic(id, "setAngularVelocity");
    if (!body) return;
    if (!finite(radiansPerSecond)) {
        Log::error(format("Physics: setAngularVelocity: {}: angular velocity is not finite", body->label()));
        return;
    }
    body->rigid->setAngularVelocity(toBullet(radiansPerSecond) * body->rigid->getAngularFactor());
    body->rigid->activate(true);
}

Vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    const Body* body = impl_->find(id);
    return body ? fromBullet(body->rigid->getAngularVelocity()) : Vec3(0);
}

void PhysicsWorld::addImpulse(BodyId id, Vec3 impulse) {
    Body* body = impl_->findDynamic(id, "addImpulse");
    if (!body) return;
    if (!finite(impulse)) {
        Log::error(format("Physics: addImpulse: {}: impulse is not finite", body->label()));
        return;
    }
    // Changes the velocity at once by impulse over mass: 10 on a body of mass 2 adds 5 m/s, except
    // along frozen axes.
    body->rigid->applyCentralImpulse(toBullet(impulse));
    body->rigid->activate(true);
}

void PhysicsWorld::addImpulseAtPoint(BodyId id, Vec3 impulse, Vec3 worldPoint) {
    Body* body = impl_->findDynamic(id, "addImpulseAtPoint");
    if (!body) return;
    if (!finite(impulse) || !finite(worldPoint)) {
        Log::error(format("Physics: addImpulseAtPoint: {}: impulse or point is not finite", body->label()));
        return;
    }
    // Bullet wants the point relative to the centre of mass, in world axes. The centre is where
    // the body is now, so a pose set since the last step is not yet counted.
    const btVector3 lever = toBullet(worldPoint) - body->rigid->getCenterOfMassPosition();
    body->rigid->applyImpulse(toBullet(impulse), lever);
    body->rigid->activate(true);
}

void PhysicsWorld::setGravityEnabled(BodyId id, bool enabled) {
    Body* body = impl_->find(id, "setGravityEnabled");
    if (!body) return;
    body->gravity = enabled;
    impl_->applyGravity(*body);
    // Wakes a resting body, which would otherwise stay in place until something touched it.
    if (body->kind == BodyKind::Dynamic) body->rigid->activate(true);
}

bool PhysicsWorld::gravityEnabled(BodyId id) const {
    const Body* body = impl_->find(id);
    return body && body->gravity;
}

void PhysicsWorld::setConstraints(BodyId id, BodyConstraints constraints) {
    Body* body = impl_->find(id, "setConstraints");
    if (!body) return;
    body->constraints = constraints;
    // For other kinds the constraints are only stored; changeKind() applies them once the body
    // turns dynamic.
    if (body->kind == BodyKind::Dynamic) impl_->applyConstraints(*body);
}

void PhysicsWorld::removeAllConstraints(BodyId id) {
    setConstraints(id, BodyConstraints::none());
}

BodyConstraints PhysicsWorld::constraints(BodyId id) const {
    const Body* body = impl_->find(id);
    return body ? body->constraints : BodyConstraints{};
}

void PhysicsWorld::setMaterial(BodyId id, PhysicsMaterial material) {
    Body* body = impl_->find(id, "setMaterial");
    if (!body) return;
    if (auto problem = material.problem(); !problem.empty()) {
        Log::error(format("Physics: setMaterial: {}: {}", body->label(), problem));
        return;
    }
    body->material = material;
    body->rigid->setFriction(material.friction);
    body->rigid->setRestitution(material.bounciness);
}

PhysicsMaterial PhysicsWorld::material(BodyId id) const {
    const Body* body = impl_->find(id);
    return body ? body->material : PhysicsMaterial{};
}

void PhysicsWorld::step(float seconds) {
    impl_->step(seconds);
}
// Refers to the live list, which the next step refills. Removing bodies while reading it is
// possible because their exits are collected elsewhere.
const std::vector<ContactEvent>& PhysicsWorld::events() const {
    return impl_->events;
}
const std::vector<BodyId>& PhysicsWorld::movedBodies() const {
    return impl_->moved;
}

} // namespace rd
