// Ray, overlap and sweep queries over the contact world, which holds every
// live collider (triggers too) where the last step left it.

#include <glm/geometric.hpp>

#include "engine/physics/narrow_phase.hpp"
#include "engine/physics/physics_state.hpp"
#include "engine/scene/scene_object.hpp"

namespace croc {

using namespace physics_detail;

namespace {

// Filters what a query's callbacks see; `accept` decides for one collider's object.
template <class Accept>
struct RayCollector : btCollisionWorld::RayResultCallback {
    using Hit = RayHit;
    // `all`: every hit goes into it (which it empties first); else only the nearest is kept.
    RayCollector(Accept a, btVector3 f, btVector3 t, std::vector<Hit>* all)
        : accept(a), from(f), to(t), hits(all) {
        if (hits != nullptr) hits->clear();
    }

    // Replaces Bullet's own test of the proxies' group and mask bits, so `accept` alone decides,
    // and a refused collider is dropped before its shape is tested.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    // Bullet calls this for a hit within m_closestHitFraction, and the value returned becomes the
    // new limit. Lowering it ends the search behind this hit; leaving it alone keeps farther
    // colliders in play.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_collisionObject;
        // A normal in the object's own frame is only rotated by the basis: it is a direction, so
        // the object's position must not be added.
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The point comes from the fraction along the ray: from x = 0 to x = 10, a fraction of
        // 0.25 gives x = 2.5.
        Hit h{o, r.m_hitFraction, from.lerp(to, r.m_hitFraction), normal};
        if (hits != nullptr) {
            hits->push_back(h);
            return m_closestHitFraction;  // keeps looking past this one
        }
        // Both base fields must be set here: the fraction shortens the rest of the search, and
        // hasHit() looks at m_collisionObject.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = o;
        best = h;
        return r.m_hitFraction;
    }

    Accept accept;
    btVector3 from, to;
    std::vector<Hit>* hits;
    Hit best{};
};

// Gathers the objects touching a probe shape. One object can be pushed several times, once for
// each contact point, so overlapShape removes the repeats afterwards.
template <class Accept>
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(Accept a, const btCollisionObject* p, std::vector<const btCollisionObject*>& f)
        : accept(a), probe(p), found(f) {
        found.clear();
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // A positive distance is a gap between the shapes, so it is no overlap; exactly 0 counts
        // as touching.
        if (cp.getDistance() > 0) return 0;
        // Bullet may hand over the pair in either order, so the probe has to be looked for on both
        // sides.
        const btCollisionObject* other =
            w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
        found.push_back(other);
        return 0;
    }

    Accept accept;
    const btCollisionObject* probe;
    std::vector<const btCollisionObject*>& found;
};

// A sweep's candidates from the broadphase, as Bullet's convex sweep takes them: an upright
// capsule or sphere against a sphere or box gets our own exact sweep, anything else Bullet's
// convex cast. The nearest touch is kept, the first of equals.
template <class Accept>
struct SweepCollector : btBroadphaseRayCallback {
    // Besides storing the sweep, this fills in the ray data that a broadphase reads from its
    // callback to test bounds: inverse direction, signs and length.
    SweepCollector(Accept a, const btConvexShape& s, const btVector3& from, const btVector3& to, btScalar r,
                   btScalar h)
        : accept(a),
          shape(s),
          start(btQuaternion::getIdentity(), from),
          end(btQuaternion::getIdentity(), to),
          radius(r),
          halfHeight(h),
          nearest(from, to) {
        const btVector3 along = to - from;
        // A sweep of almost no length has no direction to normalize; zero avoids the division and
        // leaves a length of 0 below.
        const btVector3 direction = along.fuzzyZero() ? btVector3(0, 0, 0) : along.normalized();
        for (int i = 0; i < 3; ++i) {
            // An axis the sweep does not move along gets a huge inverse instead of a division by
            // zero: direction (0, 0.6, 0.8) gives (BT_LARGE_FLOAT, 1.67, 1.25).
            m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // This is the sweep's length in m: along (3, 0, 4) has direction (0.6, 0, 0.8), and 1.8 +
        // 3.2 = 5.
        m_lambda_max = direction.dot(along);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can come before a touch at the very start, so later candidates need no test.
        if (nearest.m_closestHitFraction == 0) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!accept(o)) return true;
        SweepTouch touch;
        switch (sweepUpright(start.getOrigin(), end.getOrigin(), radius, halfHeight, *o, touch)) {
            case SweepAnswer::Miss:
                break;
            case SweepAnswer::Touch:
                // Strictly less, so of two touches at 0.4 the first found stays. The fraction
                // starts at 1, so a touch exactly at the sweep's end is not taken either.
                if (touch.fraction < nearest.m_closestHitFraction) {
                    btCollisionWorld::LocalConvexResult result(o, nullptr, touch.normal, touch.point,
                                                               touch.fraction);
                    // `true` says the normal is already in world space; otherwise the callback
                    // would rotate it by the object's basis.
                    nearest.addSingleResult(result, true);
                }
                break;
            case SweepAnswer::NotOurs:
                // Bullet's cast reports into the same `nearest`, so its hits and those of our own
                // sweep compete on one fraction, whichever comes first.
                btCollisionWorld::objectQuerySingle(&shape, start, end, o, o->getCollisionShape(),
                                                    o->getWorldTransform(), nearest, 0);
                break;
        }
        return true;
    }

    Accept accept;
    const btConvexShape& shape;
    btTransform start, end;
    btScalar radius, halfHeight;
    btCollisionWorld::ClosestConvexResultCallback nearest;
};

// Where a ray of `maxDistance` m starts and ends; false for no direction or a negative distance.
bool rayEnds(Vec3 origin, Vec3 direction, float maxDistance, btVector3& from, btVector3& to) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused too, since every comparison with NaN
    // is false.
    if (!(length > 0) || !(maxDistance >= 0)) return false;
    from = toBt(origin);
    // Dividing by the length lets callers pass a direction of any length: (0, 0, 2) with
    // maxDistance 10 is scaled by 5 and ends 10 m away.
    to = toBt(origin + direction * (maxDistance / length));
    return true;
}

// Turns a Bullet hit into the engine's result. The normal is brought to unit length, and one of
// zero length stays zero instead of being divided by 0.
RaycastHit hitOf(Collider* collider, const btVector3& point, const btVector3& normal, float distance) {
    RaycastHit h;
    h.collider = collider;
    h.point = fromBt(point);
    const btScalar n = normal.length();
    h.normal = n > 0 ? fromBt(normal / n) : Vec3(0, 0, 0);
    h.distance = distance;
    return h;
}

}  // namespace

bool PhysicsSystem::queryAccepts(const Body& body, const QueryFilter& filter) {
    // A destroyed collider's body can stay in the world until the dead are flushed, with its
    // collider pointer already null.
    if (body.collider == nullptr) return false;
    const Collider& c = *body.collider;
    if (c.isTrigger && !filter.hitTriggers) return false;
    // The range is checked before the shift, as shifting by a negative or too large count is
    // undefined. With mask 5 (binary 101), layers 0 and 2 pass and layer 1 does not.
    if (c.layer < 0 || c.layer >= layerCount || (filter.mask >> c.layer & 1u) == 0) return false;
    // Climbs from the collider's object to the root, so ignoring a parent also ignores colliders
    // anywhere below it.
    if (filter.ignoreObject != nullptr)
        for (const SceneObject* o = &c.object(); o != nullptr; o = o->parent())
            if (o == filter.ignoreObject) return false;
    return filter.ignoreBody == nullptr || rigidBodyOf(const_cast<Body&>(body)) != filter.ignoreBody;
}

// `hit` is written only when the result is true; on a miss the caller's value stays as it was.
bool PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                            const QueryFilter& filter) {
    btVector3 from, to;
    if (!rayEnds(origin, direction, maxDistance, from, to)) return false;
    auto accept = [this, &filter](const btCollisionObject* o) {
        return queryAccepts(*static_cast<const Body*>(o->getUserPointer()), filter);
    };
    RayCollector<decltype(accept)> ray(accept, from, to, nullptr);
    // Colliders made live since the world was last needed wait on a list; they have to join before
    // the test or the ray would miss them.
    joinPending();
    s_->world.rayTest(from, to, ray);
    if (!ray.hasHit()) return false;
    const auto& b = *static_cast<const Body*>(ray.best.object->getUserPointer());
    hit = hitOf(b.collider, ray.best.point, ray.best.normal, ray.best.fraction * maxDistance);
    return true;
}

std::size_t PhysicsSystem::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                      std::vector<RaycastHit>& hits, const QueryFilter& filter) {
    hits.clear();
    btVector3 from, to;
    if (!rayEnds(origin, direction, maxDistance, from, to)) return 0;
    auto accept = [this, &filter](const btCollisionObject* o) {
        return queryAccepts(*static_cast<const Body*>(o->getUserPointer()), filter);
    };
    // A buffer kept in the State and shared between queries, so its contents last only until the
    // next raycastAll; the caller gets converted copies in `hits`.
    std::vector<RayHit>& found = s_->rayHits;
    RayCollector<decltype(accept)> ray(accept, from, to, &found);
    joinPending();
    s_->world.rayTest(from, to, ray);
    // Nearest first. Equal fractions fall back to scene order, so the result does not depend on
    // the order in which the broadphase visited the colliders.
    std::sort(found.begin(), found.end(), [](const RayHit& x, const RayHit& y) {
        if (x.fraction != y.fraction) return x.fraction < y.fraction;
        return static_cast<const Body*>(x.object->getUserPointer())->sceneKey <
               static_cast<const Body*>(y.object->getUserPointer())->sceneKey;
    });
    for (const RayHit& h : found)
        hits.push_back(hitOf(static_cast<const Body*>(h.object->getUserPointer())->collider, h.point,
                             h.normal, h.fraction * maxDistance));
    return hits.size();
}

std::size_t PhysicsSystem::overlapShape(btConvexShape& shape, const btTransform& pose,
                                        std::vector<Collider*>& out, const QueryFilter& filter) {
    out.clear();
    State& s = *s_;
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    auto accept = [this, &filter, &probe](const btCollisionObject* o) {
        // The probe has no Body behind its user pointer, so it must be ruled out before that
        // pointer is followed.
        return o != &probe && queryAccepts(*static_cast<const Body*>(o->getUserPointer()), filter);
    };
    OverlapCollector<decltype(accept)> collector(accept, &probe, s.touched);
    joinPending();
    s.world.contactTest(&probe, collector);
    // A fresh number for each query marks the bodies already listed, so no marks need clearing: in
    // query 7, a body reported three times is stamped 7 at the first and skipped at the other two.
    // Counting up first keeps the stamp off 0, a new Body's value.
    const std::uint64_t stamp = ++s.queryStamp;
    std::vector<Body*>& found = s.queryBodies;
    found.clear();
    for (const btCollisionObject* o : collector.found) {
        auto* b = static_cast<Body*>(o->getUserPointer());
        if (b->queryStamp == stamp) continue;
        b->queryStamp = stamp;
        found.push_back(b);
    }
    // Bullet's order of contacts means nothing to callers; scene order makes the list repeatable.
    std::sort(found.begin(), found.end(),
              [](const Body* x, const Body* y) { return x->sceneKey < y->sceneKey; });
    for (Body* b : found)
        out.push_back(b->collider);
    return out.size();
}

std::size_t PhysicsSystem::overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out,
                                         const QueryFilter& filter) {
    if (!(radius > 0)) {
        out.clear();
        return 0;
    }
    btSphereShape sphere(radius);
    return overlapShape(sphere, btTransform(btQuaternion::getIdentity(), toBt(center)), out, filter);
}

std::size_t PhysicsSystem::overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation,
                                      std::vector<Collider*>& out, const QueryFilter& filter) {
    // Negative extents describe the same box as positive ones; a zero or NaN extent is refused
    // below.
    const Vec3 half = glm::abs(halfExtents);
    if (!(half.x > 0 && half.y > 0 && half.z > 0)) {
        out.clear();
        return 0;
    }
    btBoxShape box(toBt(half));
    // The margin sits inside the box, so the box is exactly `half` out.
    const float margin =
        std::min(float(CONVEX_DISTANCE_MARGIN), 0.1f * std::min(half.x, std::min(half.y, half.z)));
    box.setMargin(margin);
    // Comes after setMargin, which adjusts these dimensions itself. For half extents (1, 0.2, 2)
    // the margin is min(0.04, 0.02) = 0.02 and the core (0.98, 0.18, 1.98), which the margin
    // brings back to full size.
    box.setImplicitShapeDimensions(toBt(half - Vec3(margin)));
    return overlapShape(box, btTransform(toBt(rotation), toBt(center)), out, filter);
}

bool PhysicsSystem::sweepUprightCapsule(Vec3 from, Vec3 to, float radius, float halfHeight, RaycastHit& hit,
                                        const QueryFilter& filter) {
    // Bullet's own shape for what only it answers (shapes other than spheres and boxes).
    const btCapsuleShape capsule(radius, 2 * halfHeight);
    const btSphereShape sphere(radius);
    // A halfHeight of 0 means a sphere. It is half the distance between the cap centres, without
    // the caps: radius 0.5 and halfHeight 1 make a capsule 3 m tall.
    const btConvexShape& shape = halfHeight > 0 ? static_cast<const btConvexShape&>(capsule) : sphere;
    auto accept = [this, &filter](const btCollisionObject* o) {
        return queryAccepts(*static_cast<const Body*>(o->getUserPointer()), filter);
    };
    SweepCollector<decltype(accept)> sweep(accept, shape, toBt(from), toBt(to), radius, halfHeight);
    btVector3 lo, hi;
    // The shape's bounds around its own centre. The broadphase needs them to widen the path, or it
    // would pass over colliders that only the shape's side reaches.
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    joinPending();
    // Asks the broadphase directly instead of the world's convex sweep, so that SweepCollector can
    // choose the exact test for each candidate.
    s_->world.getBroadphase()->rayTest(toBt(from), toBt(to), sweep, lo, hi);
    const auto& found = sweep.nearest;
    if (!found.hasHit()) return false;
    const auto& b = *static_cast<const Body*>(found.m_hitCollisionObject->getUserPointer());
    // The fraction covers the whole path, so 0.5 of a 4 m sweep is 2 m; a sweep that starts in
    // touch reports 0.
    hit = hitOf(b.collider, found.m_hitPointWorld, found.m_hitNormalWorld,
                found.m_closestHitFraction * glm::length(to - from));
    return true;
}

bool PhysicsSystem::sweepSphere(Vec3 from, Vec3 to, float radius, RaycastHit& hit,
                                const QueryFilter& filter) {
    if (!(radius > 0)) return false;
    return sweepUprightCapsule(from, to, radius, 0, hit, filter);
}

bool PhysicsSystem::sweepCapsule(Vec3 from, Vec3 to, float radius, float halfHeight, RaycastHit& hit,
                                 const QueryFilter& filter) {
    // sweepUprightCapsule does not check its sizes, so they are checked here; a halfHeight of 0 is
    // allowed and sweeps a sphere.
    if (!(radius > 0) || !(halfHeight >= 0)) return false;
    return sweepUprightCapsule(from, to, radius, halfHeight, hit, filter);
}

}  // namespace croc
