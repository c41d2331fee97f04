// The car over Bullet's raycast vehicle.
//
// The car is updated by this component, a step hook of the PhysicsSystem,
// just before Bullet's step (one step per engine fixed step): the inputs
// become per-wheel engine force, brake and steering, then Bullet's vehicle
// casts each wheel's ray through WheelRays, springs the body and applies the
// tyre impulses. Bullet would run it as an action after its step's
// integration, where those impulses show up in the velocity read back as if
// already moving (a car at rest would read g dt upwards); before the step
// they are part of the step, and a car at rest reads 0. After the step the
// wheels' poses, the speed and the grounded count are written back.
//
// The Bullet side is made lazily at the first step that finds the car's body
// simulated, and made again when that body is replaced; attached() (a scene
// read, a script's write) asks for the tuning to be handed to Bullet again.

#include "engine/physics/vehicle.hpp"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletCollisionCommon.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc {

namespace {

// The last part of the speed range, as a share of the top speed, over which the engine force fades out.
constexpr float forceFade = 0.2f;
constexpr float twoPi = 6.28318530718f;

// A ray from `from` to `to` against one shape placed at `pose`: the fraction along
// it and the surface normal of the nearest entry. Boxes and spheres (and compounds
// of them, the simulated bodies) are solved exactly: Bullet's convex ray cast
// loses its way against large boxes, the usual ground. A ray that starts inside a
// shape does not hit it. False for a shape of another kind.
struct RayHit {
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
};

bool rayBox(const btVector3& o, const btVector3& d, const btVector3& half, RayHit& hit) {
    btScalar enter = 0, leave = hit.fraction;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < btScalar(1e-12)) {
            if (std::fabs(o[i]) > half[i]) return true;  // parallel and outside: no hit, but solved
            continue;
        }
        btScalar t0 = (-half[i] - o[i]) / d[i];
        btScalar t1 = (half[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return true;
    }
    if (axis < 0) return true;  // starts inside
    hit.fraction = enter;
    hit.normal = btVector3(0, 0, 0);
    hit.normal[axis] = d[axis] > 0 ? -1 : 1;
    return true;
}

bool raySphere(const btVector3& o, const btVector3& d, btScalar radius, RayHit& hit) {
    const btScalar a = d.length2();
    const btScalar b = o.dot(d);
    const btScalar c = o.length2() - radius * radius;
    if (c <= 0 || a <= 0) return true;  // starts inside
    const btScalar disc = b * b - a * c;
    if (disc < 0) return true;
    const btScalar t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t >= hit.fraction) return true;
    hit.fraction = t;
    hit.normal = (o + d * t).normalized();
    return true;
}

// `o` and `d` in world space; the result's normal in world space.
bool rayShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& o, const btVector3& d,
              RayHit& hit) {
    const btTransform toLocal = pose.inverse();
    const btVector3 lo = toLocal(o);
    const btVector3 ld = toLocal.getBasis() * d;
    RayHit local = hit;
    bool solved = true;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            rayBox(lo, ld, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), local);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            raySphere(lo, ld, static_cast<const btSphereShape&>(shape).getRadius(), local);
            break;
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            for (int i = 0; i < compound.getNumChildShapes() && solved; ++i)
                solved =
                    rayShape(*compound.getChildShape(i), pose * compound.getChildTransform(i), o, d, hit);
            return solved;
        }
        default:
            return false;
    }
    if (local.fraction < hit.fraction) {
        hit.fraction = local.fraction;
        hit.normal = pose.getBasis() * local.normal;
    }
    return true;
}

// Casts one wheel's ray: the closest solid collider that the car's layers meet, not of the car itself.
class WheelRays final : public btVehicleRaycaster {
  public:
    WheelRays(btCollisionWorld& world, PhysicsSystem& physics, const btCollisionObject& chassis,
              const SceneObject& car, const Collider* filter)
        : world_(world), physics_(physics), chassis_(chassis), car_(car), filter_(filter) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        Closest closest(*this, from, to);
        world_.rayTest(from, to, closest);
        if (closest.object == nullptr) return nullptr;
        result.m_hitPointInWorld = from.lerp(to, closest.hit.fraction);
        result.m_hitNormalInWorld = closest.hit.normal.normalized();
        result.m_distFraction = closest.hit.fraction;
        return const_cast<btCollisionObject*>(closest.object);
    }

  private:
    // Solves the shapes it knows while the broadphase walks the ray; other shapes go on to Bullet.
    struct Closest final : btCollisionWorld::RayResultCallback {
        Closest(const WheelRays& owner, const btVector3& a, const btVector3& b)
            : rays(owner), from(a), along(b - a) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto& o = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (!rays.sees(o)) return false;
            RayHit candidate = hit;
            if (!rayShape(*o.getCollisionShape(), o.getWorldTransform(), from, along, candidate)) return true;
            if (candidate.fraction < hit.fraction) {
                hit = candidate;
                object = &o;
            }
            return false;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            if (r.m_hitFraction >= hit.fraction) return hit.fraction;
            hit.fraction = r.m_hitFraction;
            hit.normal = normalInWorldSpace
                             ? r.m_hitNormalLocal
                             : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            object = r.m_collisionObject;
            m_closestHitFraction = hit.fraction;
            return hit.fraction;
        }
        const WheelRays& rays;
        btVector3 from, along;
        mutable RayHit hit;
        mutable const btCollisionObject* object = nullptr;
    };

    bool sees(const btCollisionObject& object) const {
        if (&object == &chassis_) return false;
        const Collider* collider = physics_.colliderOf(&object);
        if (collider == nullptr)
            return (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0;
        if (collider->isTrigger) return false;
        if (filter_ != nullptr && !filter_->meets(*collider)) return false;
        for (const SceneObject* o = &collider->object(); o != nullptr; o = o->parent())
            if (o == &car_) return false;
        return true;
    }

    btCollisionWorld& world_;
    PhysicsSystem& physics_;
    const btCollisionObject& chassis_;
    const SceneObject& car_;
    const Collider* filter_;
};

btVector3 toBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}

using Found = std::optional<std::string>;

// The first wheel that is missing, not a child of the car, or listed a second time (front ones first).
Found wheelProblem(const Vehicle& v) {
    std::vector<const SceneObject*> seen;
    for (const auto& [list, field] :
         {std::pair(&v.frontWheels, "frontWheels"), std::pair(&v.rearWheels, "rearWheels")}) {
        for (int i = 0; i < list->length(); ++i) {
            const SceneObject* w = (*list)[i].get();
            if (w == nullptr) return fmt::format("{}[{}] names no object", field, i);
            if (w->parent() != &v.object())
                return fmt::format("{}[{}] '{}' is not a child of the car", field, i, w->name());
            if (std::find(seen.begin(), seen.end(), w) != seen.end())
                return fmt::format("{}[{}] '{}' is listed twice", field, i, w->name());
            seen.push_back(w);
        }
    }
    return std::nullopt;
}

Found aboveZero(float v) {
    if (v > 0 && std::isfinite(v)) return std::nullopt;
    return fmt::format("{} is not allowed: above 0", v);
}

Found zeroOrMore(float v) {
    if (v >= 0 && std::isfinite(v)) return std::nullopt;
    return fmt::format("{} is not allowed: 0 or more", v);
}

Found zeroToOne(float v) {
    if (v >= 0 && v <= 1) return std::nullopt;
    return fmt::format("{} is not allowed: from 0 to 1", v);
}

Found minusOneToOne(float v) {
    if (v >= -1 && v <= 1) return std::nullopt;
    return fmt::format("{} is not allowed: from -1 to 1", v);
}

Found steeringLock(float v) {
    if (v >= 0 && v <= 80) return std::nullopt;
    return fmt::format("{} is not allowed: from 0 to 80 degrees", v);
}

}  // namespace

struct Vehicle::Sim {
    struct Wheel {
        Handle<SceneObject> object;
        Vec3 centre;  // at full rest length, in the car's space
        Quat restRotation;
        bool front;
    };

    Sim(btDiscreteDynamicsWorld& dynamics, PhysicsSystem& physics, btRigidBody& body,
        const SceneObject& object, const Collider* filter)
        : rays(dynamics, physics, body, object, filter), car(tuning, &body, &rays), chassis(body) {
        car.setCoordinateSystem(0, 1, 2);
    }
    Sim(const Sim&) = delete;
    Sim& operator=(const Sim&) = delete;

    btRaycastVehicle::btVehicleTuning tuning;
    WheelRays rays;
    btRaycastVehicle car;
    btRigidBody& chassis;
    Handle<RigidBody> rigidBody;
    std::vector<Wheel> wheels;
    Vec3 scale{1, 1, 1};
};

Vehicle::Vehicle() = default;

Vehicle::~Vehicle() {
    // Looked up again: at the end of a World its systems may already be gone.
    if (hooked_)
        if (auto* physics = world().system<PhysicsSystem>()) physics->removeStepHook(this);
}

void Vehicle::describe(TypeBuilder<Vehicle>& t) {
    using V = Vehicle;
    t.field("frontWheels", &V::frontWheels)
        .field("rearWheels", &V::rearWheels)
        .field("frontDrive", &V::frontDrive)
        .field("rearDrive", &V::rearDrive)
        .checkedField<&aboveZero>("wheelRadius", &V::wheelRadius)
        .checkedField<&zeroOrMore>("engineForce", &V::engineForce)
        .checkedField<&aboveZero>("topSpeed", &V::topSpeed)
        .checkedField<&zeroOrMore>("reverseSpeed", &V::reverseSpeed)
        .checkedField<&zeroOrMore>("brakeForce", &V::brakeForce)
        .checkedField<&steeringLock>("maxSteerAngle", &V::maxSteerAngle)
        .checkedField<&aboveZero>("suspensionStiffness", &V::suspensionStiffness)
        .checkedField<&zeroOrMore>("suspensionDamping", &V::suspensionDamping)
        .checkedField<&aboveZero>("suspensionRestLength", &V::suspensionRestLength)
        .checkedField<&zeroOrMore>("suspensionTravel", &V::suspensionTravel)
        .checkedField<&zeroOrMore>("frictionSlip", &V::frictionSlip)
        .checkedField<&zeroToOne>("rollInfluence", &V::rollInfluence)
        .checkedField<&minusOneToOne>("throttle", &V::throttle)
        .checkedField<&zeroToOne>("brake", &V::brake)
        .checkedField<&minusOneToOne>("steer", &V::steer)
        .field("speed", &V::speed)
        .field("groundedWheels", &V::groundedWheels);
    t.expect("every wheel is a child of the car, listed once", &wheelProblem)
        .expect("has wheels and drives some",
                [](const V& v) -> Found {
                    if (v.wheelCount() == 0) return "frontWheels and rearWheels are both empty";
                    const bool driven =
                        (v.frontDrive && !v.frontWheels.empty()) || (v.rearDrive && !v.rearWheels.empty());
                    if (!driven) return "no wheel is driven: set frontDrive or rearDrive over a listed wheel";
                    return std::nullopt;
                })
        .expect("a simulated RigidBody on the car", [](const V& v) -> Found {
            const auto* body = v.object().getComponent<RigidBody>();
            if (body == nullptr) return "the car has no RigidBody";
            if (!body->isDynamic()) return "the car's RigidBody needs a mass above 0 and not kinematic";
            return std::nullopt;
        });
}

float Vehicle::driveForcePerWheel(float throttleInput, float forwardSpeed) const {
    const float t = clamp(throttleInput, -1.0f, 1.0f);
    if (t == 0) return 0;
    const int driven = (frontDrive ? frontWheels.length() : 0) + (rearDrive ? rearWheels.length() : 0);
    if (driven == 0) return 0;
    // Speed in the direction asked for, against the limit in that direction.
    const float along = t > 0 ? forwardSpeed : -forwardSpeed;
    const float limit = t > 0 ? topSpeed : reverseSpeed;
    if (limit <= 0) return 0;
    const float fade = clamp01((limit - along) / (forceFade * limit));
    return t * std::max(engineForce, 0.0f) * fade / static_cast<float>(driven);
}

void Vehicle::attached() {
    physics_ = world().system<PhysicsSystem>();
    retune_ = true;
}

void Vehicle::liveChanged(bool live, bool) {
    if (physics_ == nullptr) return;
    if (live && !hooked_) {
        physics_->addStepHook(this);
        hooked_ = true;
    } else if (!live && hooked_) {
        physics_->removeStepHook(this);
        hooked_ = false;
        drop();
    }
}

void Vehicle::drop() {
    sim_.reset();
    speed = 0;
    groundedWheels = 0;
}

bool Vehicle::build(PhysicsSystem& physics) {
    auto* body = object().getComponent<RigidBody>();
    btRigidBody* chassis = body != nullptr && body->isDynamic() ? physics.bulletBody(*body) : nullptr;
    if (chassis == nullptr) return false;
    const Collider* filter = object().getComponent<Collider>();
    sim_ = std::make_unique<Sim>(physics.dynamicsWorld(), physics, *chassis, object(), filter);
    sim_->rigidBody.reset(body);
    sim_->scale = object().transform().lossyScale();
    chassis->setActivationState(DISABLE_DEACTIVATION);

    auto addWheels = [&](const List<Handle<SceneObject>>& wheels, bool front, const char* field) {
        for (int i = 0; i < wheels.length(); ++i) {
            SceneObject* w = wheels[i].get();
            if (w == nullptr || w->parent() != &object()) {
                world().log().engine(fmt::format("Vehicle on '{}': {}[{}] is {}: the car runs without it",
                                                 object().path(), field, i,
                                                 w == nullptr ? "missing" : "not a child of the car"));
                continue;
            }
            const Vec3 at = w->transform().localPosition() * sim_->scale;
            sim_->car.addWheel(toBt(at + Vec3(0, suspensionRestLength, 0)), btVector3(0, -1, 0),
                               btVector3(-1, 0, 0), suspensionRestLength, wheelRadius, sim_->tuning, front);
            sim_->wheels.push_back({wheels[i], at, w->transform().localRotation(), front});
        }
    };
    addWheels(frontWheels, true, "frontWheels");
    addWheels(rearWheels, false, "rearWheels");
    tune();
    sim_->car.resetSuspension();
    return true;
}

// Hands the scene's numbers to every wheel Bullet holds.
void Vehicle::tune() {
    btRaycastVehicle& car = sim_->car;
    const float mass = 1 / std::max(sim_->chassis.getInvMass(), btScalar(1e-6));
    for (int i = 0; i < car.getNumWheels(); ++i) {
        btWheelInfo& w = car.getWheelInfo(i);
        const float rest = std::max(suspensionRestLength, 0.01f);
        w.m_suspensionRestLength1 = rest;
        w.m_chassisConnectionPointCS =
            toBt(sim_->wheels[static_cast<std::size_t>(i)].centre + Vec3(0, rest, 0));
        w.m_wheelsRadius = std::max(wheelRadius, 0.01f);
        w.m_suspensionStiffness = std::max(suspensionStiffness, 0.0f);
        w.m_wheelsDampingCompression = std::max(suspensionDamping, 0.0f);
        w.m_wheelsDampingRelaxation = std::max(suspensionDamping, 0.0f);
        w.m_maxSuspensionTravelCm = std::max(suspensionTravel, 0.0f) * 100;
        w.m_frictionSlip = std::max(frictionSlip, 0.0f);
        w.m_rollInfluence = clamp01(rollInfluence);
        // Up to ten times the car's weight on one wheel: hard landings, never a launch.
        w.m_maxSuspensionForce = 10 * mass * std::fabs(PhysicsSystem::gravity);
    }
    retune_ = false;
}

void Vehicle::beforeStep(float dt) {
    if (physics_ == nullptr) return;
    if (sim_ != nullptr) {
        RigidBody* body = sim_->rigidBody.get();
        if (body == nullptr || !body->isDynamic() || physics_->bulletBody(*body) != &sim_->chassis) drop();
    }
    if (sim_ == nullptr && !build(*physics_)) return;
    if (retune_) tune();

    btRaycastVehicle& car = sim_->car;
    const float braking = clamp01(brake);
    const float impulse = braking * std::max(brakeForce, 0.0f) * dt / static_cast<float>(car.getNumWheels());
    const float force = braking > 0 ? 0 : driveForcePerWheel(throttle, speed);
    const float angle = glm::radians(clamp(steer, -1.0f, 1.0f) * maxSteerAngle);
    for (int i = 0; i < car.getNumWheels(); ++i) {
        const bool front = sim_->wheels[static_cast<std::size_t>(i)].front;
        const bool driven = front ? frontDrive : rearDrive;
        car.applyEngineForce(driven ? force : 0, i);
        car.setBrake(impulse, i);
        car.setSteeringValue(front ? angle : 0, i);
    }
    car.updateVehicle(dt);
}

void Vehicle::afterStep(float) {
    if (sim_ == nullptr) return;
    const btTransform& pose = sim_->chassis.getWorldTransform();
    speed = sim_->chassis.getLinearVelocity().dot(pose.getBasis().getColumn(2));
    writeWheels();
}

// Each wheel at its suspension's length below its mount, steered and rolled, in the car's own space.
void Vehicle::writeWheels() {
    btRaycastVehicle& car = sim_->car;
    int grounded = 0;
    for (int i = 0; i < car.getNumWheels(); ++i) {
        btWheelInfo& info = car.getWheelInfo(i);
        if (info.m_raycastInfo.m_isInContact) ++grounded;
        info.m_rotation = std::fmod(info.m_rotation, twoPi);  // it only grows; keep it precise
        const Sim::Wheel& wheel = sim_->wheels[static_cast<std::size_t>(i)];
        SceneObject* w = wheel.object.get();
        if (w == nullptr) continue;
        const btVector3 at =
            info.m_chassisConnectionPointCS + info.m_wheelDirectionCS * info.m_raycastInfo.m_suspensionLength;
        Transform& t = w->transform();
        t.setLocalPosition(Vec3(at.x(), at.y(), at.z()) / sim_->scale);
        t.setLocalRotation(angleAxis(glm::degrees(info.m_steering), axis::up) *
                           angleAxis(glm::degrees(info.m_rotation), axis::right) * wheel.restRotation);
    }
    groundedWheels = grounded;
}

}  // namespace croc
