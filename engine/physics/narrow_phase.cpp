#include "engine/physics/narrow_phase.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <glm/vector_relational.hpp>

namespace croc::physics_detail {

btScalar sphereBoxSeparation(const btVector3& centre, btScalar radius, const btTransform& box,
                             const btVector3& core, btScalar margin) {
    const btVector3 local = box.invXform(centre);
    const btVector3 nearest(std::clamp(local.x(), -core.x(), core.x()),
                            std::clamp(local.y(), -core.y(), core.y()),
                            std::clamp(local.z(), -core.z(), core.z()));
    return (local - nearest).length() - radius - margin;
}

btScalar boxesSeparation(const btTransform& a, const btVector3& halfA, const btTransform& b,
                         const btVector3& halfB) {
    // B in A's frame: its axes are the columns of r, its centre t.
    const btMatrix3x3 r = a.getBasis().transposeTimes(b.getBasis());
    const btVector3 t = (b.getOrigin() - a.getOrigin()) * a.getBasis();  // row vector: Aᵀ d
    btMatrix3x3 absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            absR[i][j] = std::abs(r[i][j]);
    btScalar separation = -BT_LARGE_FLOAT;
    auto axis = [&](btScalar distance, btScalar reach, btScalar length) {
        separation = std::max(separation, (std::abs(distance) - reach) / length);
    };
    for (int i = 0; i < 3; ++i)  // A's faces
        axis(t[i], halfA[i] + halfB.dot(absR[i]), 1);
    for (int j = 0; j < 3; ++j)  // B's faces
        axis(t.dot(r.getColumn(j)), halfA.dot(absR.getColumn(j)) + halfB[j], 1);
    // A's edge i crossed with B's edge j; edges (nearly) parallel make no axis of their own.
    constexpr btScalar parallel = 1e-6f;
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar length = std::sqrt(std::max(btScalar(0), 1 - r[i][j] * r[i][j]));
            if (length < parallel) continue;
            axis(t[i2] * r[i1][j] - t[i1] * r[i2][j],
                 halfA[i1] * absR[i2][j] + halfA[i2] * absR[i1][j] + halfB[j1] * absR[i][j2] +
                     halfB[j2] * absR[i][j1],
                 length);
        }
    }
    return separation;
}

namespace {

// Sweeps work in doubles, in the collider's own frame (a box's core centred on its axes).
using D3 = glm::dvec3;

D3 dv(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// Bullet's convex cast stops once the shapes are this close (m), and counts a start this close
// as a touch.
constexpr double castTolerance = 0.001;
// Cores closer than this at the start (m) overlap deeply: Bullet's penetration depth decides.
constexpr double deepCore = 0.002;
// A capsule's axis this close to parallel with a box edge (the sine of their angle, squared)
// meets the edge only at its own ends or the edge's.
constexpr double parallelSine2 = 1e-10;

// The earliest touch offered: its time, the point on the core, the normal's direction.
struct Earliest {
    double t = 2;
    D3 core{0}, away{0};
    void offer(double time, const D3& corePoint, const D3& direction) {
        if (!(time < t)) return;
        t = time;
        core = corePoint;
        away = direction;
    }
};

// When o + t v, outside the sphere of `reach` round c, enters it: t in [0, 1], else 2.
double sphereEntry(const D3& o, const D3& v, const D3& c, double reach) {
    const D3 m = o - c;
    const double b = glm::dot(m, v), outside = glm::dot(m, m) - reach * reach;
    if (outside <= 0 || b >= 0) return 2;
    const double a = glm::dot(v, v), disc = b * b - a * outside;
    if (disc < 0) return 2;
    const double t = outside / (-b + std::sqrt(disc));  // the nearer root, without cancellation
    return t <= 1 ? t : 2;
}

// When o + t v, outside the capsule of `reach` round a..b, enters it: t in [0, 1], else 2; and
// where along a..b (0 to 1) it touches then.
double capsuleEntry(const D3& o, const D3& v, const D3& a, const D3& b, double reach, double& along) {
    double first = 2;
    const D3 ab = b - a;
    const double length2 = glm::dot(ab, ab);
    if (length2 > 0) {  // the side: the ray and the axis seen along the axis
        const D3 m = o - a;
        const D3 mAcross = m - ab * (glm::dot(m, ab) / length2);
        const D3 vAcross = v - ab * (glm::dot(v, ab) / length2);
        const double qa = glm::dot(vAcross, vAcross), qb = glm::dot(mAcross, vAcross);
        const double outside = glm::dot(mAcross, mAcross) - reach * reach;
        const double disc = qb * qb - qa * outside;
        if (outside > 0 && qb < 0 && disc >= 0) {
            const double t = outside / (-qb + std::sqrt(disc));
            const double at = glm::dot(m + v * t, ab) / length2;
            if (t <= 1 && at >= 0 && at <= 1) {
                first = t;
                along = at;
            }
        }
    }
    if (const double t = sphereEntry(o, v, a, reach); t < first) {
        first = t;
        along = 0;
    }
    if (length2 > 0)
        if (const double t = sphereEntry(o, v, b, reach); t < first) {
            first = t;
            along = 1;
        }
    return first;
}

// The closest points of segments p1..q1 and p2..q2; their squared distance.
double closestOnSegments(const D3& p1, const D3& q1, const D3& p2, const D3& q2, D3& c1, D3& c2) {
    const D3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const double a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    double s = 0, t = 0;
    if (a <= 0 && e > 0) {
        t = std::clamp(f / e, 0.0, 1.0);
    } else if (a > 0) {
        const double c = glm::dot(d1, r);
        if (e <= 0) {
            s = std::clamp(-c / a, 0.0, 1.0);
        } else {
            const double b = glm::dot(d1, d2), denom = a * e - b * b;
            s = denom > 0 ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0, 1.0);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0, 1.0);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    return glm::dot(c1 - c2, c1 - c2);
}

D3 clampToBox(const D3& p, const D3& half) {
    return glm::clamp(p, -half, half);
}

// Whether the segment a..b meets the box.
bool segmentMeetsBox(const D3& a, const D3& b, const D3& half) {
    double lo = 0, hi = 1;
    const D3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) {
            if (std::abs(a[i]) > half[i]) return false;
            continue;
        }
        double t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
        if (lo > hi) return false;
    }
    return true;
}

// A box's edges: along axis i, from the corner at -half[i] to +half[i].
template <class Visit>
void forEachEdge(const D3& half, Visit visit) {
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        for (const double sj : {-1.0, 1.0})
            for (const double sk : {-1.0, 1.0}) {
                D3 q0;
                q0[i] = -half[i];
                q0[j] = sj * half[j];
                q0[k] = sk * half[k];
                D3 q1 = q0;
                q1[i] = half[i];
                visit(i, q0, q1);
            }
    }
}

// An upright capsule in a collider's frame: its axis a..b at the start, its move, and its reach
// (its radius and the collider's margin).
struct Capsule {
    D3 a, b, move;
    double reach;
    bool point() const { return a == b; }
};

// Bounds, to pass over the features a sweep cannot reach.
struct Bounds {
    D3 lo, hi;
    bool holds(const D3& p) const {
        return glm::all(glm::lessThanEqual(lo, p)) && glm::all(glm::lessThanEqual(p, hi));
    }
    bool meets(const D3& l, const D3& h) const {
        return glm::all(glm::lessThanEqual(lo, h)) && glm::all(glm::lessThanEqual(l, hi));
    }
};

// What the segment a..b covers moving by `move`, `reach` round.
Bounds sweptBounds(const D3& a, const D3& b, const D3& move, double reach) {
    const D3 lo = glm::min(glm::min(a, b), glm::min(a + move, b + move));
    const D3 hi = glm::max(glm::max(a, b), glm::max(a + move, b + move));
    return {lo - D3(reach), hi + D3(reach)};
}

// How a capsule starts against a core: closer than the cast's tolerance (touch at 0 or pass),
// deep in it, or apart.
enum class Start { Touch, Pass, Deep, Apart };

Start startAgainst(const Capsule& c, const D3& onAxis, const D3& onCore, double distance2, Earliest& found) {
    const double distance = std::sqrt(distance2);
    if (distance < deepCore) return Start::Deep;
    if (distance - c.reach > castTolerance) return Start::Apart;
    const D3 away = (onAxis - onCore) / distance;
    if (!(glm::dot(c.move, away) < -double(SIMD_EPSILON))) return Start::Pass;
    found.offer(0, onCore, away);
    return Start::Touch;
}

Start startAgainstBox(const Capsule& c, const D3& half, Earliest& found) {
    // The axis' bounds against the box first: apart by more than the tolerance, it is apart.
    const D3 lo = glm::min(c.a, c.b), hi = glm::max(c.a, c.b);
    const D3 gap = glm::max(glm::max(lo - half, -half - hi), D3(0));
    if (glm::length(gap) - c.reach > 2 * castTolerance) return Start::Apart;
    if (segmentMeetsBox(c.a, c.b, half)) return Start::Deep;
    D3 onAxis = c.a, onCore = clampToBox(c.a, half);
    double best = glm::dot(onAxis - onCore, onAxis - onCore);
    auto consider = [&](const D3& x, const D3& y) {
        const double d2 = glm::dot(x - y, x - y);
        if (d2 < best) {
            best = d2;
            onAxis = x;
            onCore = y;
        }
    };
    if (!c.point()) {
        consider(c.b, clampToBox(c.b, half));
        const Bounds near = sweptBounds(c.a, c.b, D3(0), c.reach + 2 * castTolerance);
        forEachEdge(half, [&](int, const D3& q0, const D3& q1) {
            if (!near.meets(glm::min(q0, q1), glm::max(q0, q1))) return;
            D3 x, y;
            closestOnSegments(c.a, c.b, q0, q1, x, y);
            consider(x, y);
        });
    }
    return startAgainst(c, onAxis, onCore, best, found);
}

// The capsule's first touch of the box's core on the way, from every pair of features that can
// touch first: an end of its axis against a face, an edge or a corner; a corner against its axis;
// its axis against an edge, both inside.
void firstTouchOfBox(const Capsule& c, const D3& half, Earliest& found) {
    const D3& d = c.move;
    const double reach = c.reach;
    const Bounds swept = sweptBounds(c.a, c.b, d, reach);
    if (!swept.meets(-half, half)) return;
    for (const D3& end : {c.a, c.b}) {
        const Bounds endSwept = sweptBounds(end, end, d, reach);
        for (int i = 0; i < 3; ++i)
            for (const double side : {-1.0, 1.0}) {
                const double out = side * end[i] - half[i] - reach, rate = side * d[i];
                if (out < 0 || rate >= 0) continue;
                const double t = -out / rate;
                const D3 q = end + d * t;
                const int j = (i + 1) % 3, k = (i + 2) % 3;
                if (t > 1 || std::abs(q[j]) > half[j] || std::abs(q[k]) > half[k]) continue;
                D3 onFace = q, normal(0);
                onFace[i] = side * half[i];
                normal[i] = side;
                found.offer(t, onFace, normal);
            }
        forEachEdge(half, [&](int, const D3& q0, const D3& q1) {
            if (!endSwept.meets(q0, q1)) return;
            double along = 0;
            const double t = capsuleEntry(end, d, q0, q1, reach, along);
            if (t > 1) return;
            const D3 onEdge = q0 + (q1 - q0) * along;
            found.offer(t, onEdge, end + d * t - onEdge);
        });
        if (c.point()) return;
    }
    for (const double sx : {-1.0, 1.0})
        for (const double sy : {-1.0, 1.0})
            for (const double sz : {-1.0, 1.0}) {
                const D3 corner(sx * half.x, sy * half.y, sz * half.z);
                if (!swept.holds(corner)) continue;
                double along = 0;
                const double t = capsuleEntry(corner, -d, c.a, c.b, reach, along);
                if (t <= 1) found.offer(t, corner, c.a + (c.b - c.a) * along + d * t - corner);
            }
    const D3 centre = (c.a + c.b) * 0.5, up = (c.b - c.a) * 0.5;
    const double up2 = glm::dot(up, up);
    forEachEdge(half, [&](int i, const D3& q0, const D3& q1) {
        if (!swept.meets(q0, q1)) return;
        D3 e(0);
        e[i] = 1;
        const D3 n = glm::cross(up, e);
        const double n2 = glm::dot(n, n);
        if (n2 <= parallelSine2 * up2) return;
        const double length = std::sqrt(n2);
        const double g0 = glm::dot(centre - q0, n) / length, rate = glm::dot(d, n) / length;
        double t;
        if (g0 > reach && rate < 0)
            t = (reach - g0) / rate;
        else if (g0 < -reach && rate > 0)
            t = (-reach - g0) / rate;
        else
            return;
        if (t > 1) return;
        const D3 r = centre + d * t - q0;
        const double s = (r[i] * up[i] - glm::dot(r, up)) / n2;
        const double w = s * up[i] + r[i];
        if (std::abs(s) > 1 || w < 0 || w > 2 * half[i]) return;
        found.offer(t, q0 + e * w, g0 > 0 ? n : -n);
    });
}

}  // namespace

SweepAnswer sweepUpright(const btVector3& from, const btVector3& to, btScalar radius, btScalar halfHeight,
                         const btCollisionObject& object, SweepTouch& touch) {
    const btVector3 motion = to - from;
    if (motion.length() == 0) return SweepAnswer::Miss;  // Bullet casts nothing that does not move
    const btCollisionShape& shape = *object.getCollisionShape();
    const int type = shape.getShapeType();
    if (type != SPHERE_SHAPE_PROXYTYPE && type != BOX_SHAPE_PROXYTYPE) return SweepAnswer::NotOurs;
    const btTransform& pose = object.getWorldTransform();
    const btMatrix3x3& basis = pose.getBasis();
    // Into the collider's frame: a row vector times the basis is the basis' transpose applied.
    const D3 centre = dv((from - pose.getOrigin()) * basis);
    const D3 up = dv(btVector3(0, halfHeight, 0) * basis);
    Capsule c{centre - up, centre + up, dv(motion * basis), 0};
    Earliest found;
    double margin;
    Start start;
    if (type == SPHERE_SHAPE_PROXYTYPE) {
        margin = static_cast<const btSphereShape&>(shape).getRadius();
        c.reach = double(radius) + margin;
        D3 onAxis, onCore;
        const double d2 = closestOnSegments(c.a, c.b, D3(0), D3(0), onAxis, onCore);
        start = startAgainst(c, onAxis, onCore, d2, found);
        if (start == Start::Apart) {
            double along = 0;
            const double t = capsuleEntry(D3(0), -c.move, c.a, c.b, c.reach, along);
            if (t <= 1) found.offer(t, D3(0), c.a + (c.b - c.a) * along + c.move * t);
        }
    } else {
        const auto& box = static_cast<const btBoxShape&>(shape);
        margin = box.getMargin();
        c.reach = double(radius) + margin;
        const D3 half = dv(box.getHalfExtentsWithoutMargin());
        start = startAgainstBox(c, half, found);
        if (start == Start::Apart) firstTouchOfBox(c, half, found);
    }
    if (start == Start::Deep) return SweepAnswer::NotOurs;
    if (found.t > 1) return SweepAnswer::Miss;
    const D3 away = glm::normalize(found.away);
    const D3 surface = found.core + away * margin;
    touch.fraction = btScalar(std::max(found.t, 0.0));
    touch.normal = basis * btVector3(btScalar(away.x), btScalar(away.y), btScalar(away.z));
    touch.point = pose(btVector3(btScalar(surface.x), btScalar(surface.y), btScalar(surface.z)));
    return SweepAnswer::Touch;
}

namespace {

btScalar sphereRadius(const btCollisionShape& shape) {
    return static_cast<const btSphereShape&>(shape).getRadius();
}

// Bullet keeps a point further apart than the pair's contact breaking threshold (a share of the
// smaller shape's size) out of its manifold, so a gap beyond it does not reach.
btScalar reachableGap(const btCollisionObject& a, const btCollisionObject& b, btScalar gap) {
    if (gap <= 0) return gap;
    return std::min({gap, a.getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold),
                     b.getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold)});
}

bool sphereBoxTouch(const btCollisionObject& sphere, const btCollisionObject& box, btScalar gap) {
    gap = reachableGap(sphere, box, gap);
    const auto& shape = static_cast<const btBoxShape&>(*box.getCollisionShape());
    return sphereBoxSeparation(sphere.getWorldTransform().getOrigin(),
                               sphereRadius(*sphere.getCollisionShape()), box.getWorldTransform(),
                               shape.getHalfExtentsWithoutMargin(), shape.getMargin()) < gap;
}

}  // namespace

PrimitiveAnswer primitivesTouch(const btCollisionObject& a, const btCollisionObject& b, btScalar gap) {
    const int typeA = a.getCollisionShape()->getShapeType();
    const int typeB = b.getCollisionShape()->getShapeType();
    auto answer = [](bool touching) { return touching ? PrimitiveAnswer::Touching : PrimitiveAnswer::Apart; };
    if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE) {
        return answer(spheresTouch(a.getWorldTransform().getOrigin(), sphereRadius(*a.getCollisionShape()),
                                   b.getWorldTransform().getOrigin(), sphereRadius(*b.getCollisionShape()),
                                   gap));
    }
    if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE)
        return answer(sphereBoxTouch(a, b, gap));
    if (typeA == BOX_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE)
        return answer(sphereBoxTouch(b, a, gap));
    if (typeA == BOX_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE) {
        const auto& boxA = static_cast<const btBoxShape&>(*a.getCollisionShape());
        const auto& boxB = static_cast<const btBoxShape&>(*b.getCollisionShape());
        // Bullet's box pair test: the outer boxes, and only when they overlap, whatever the gap.
        return answer(boxesSeparation(a.getWorldTransform(), boxA.getHalfExtentsWithMargin(),
                                      b.getWorldTransform(), boxB.getHalfExtentsWithMargin()) < 0);
    }
    return PrimitiveAnswer::NotPrimitive;
}

}  // namespace croc::physics_detail
