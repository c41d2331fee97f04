#include "engine/core/math.hpp"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

namespace croc {

namespace {

constexpr Quat identity{1, 0, 0, 0};
constexpr double pi = 3.14159265358979323846;
constexpr double degreesPerRadian = 180.0 / pi;
// Below this cos(x) the x rotation is taken to be exactly ±90 degrees, where
// only y∓z is defined. It leaves margin over a float quaternion's rounding.
constexpr double gimbalCosine = 1e-5;
// Squared sine of the angle under which two directions count as parallel.
constexpr float parallelSine2 = 1e-10f;

// Degrees wrapped into [0, 360). Adding +0 turns -0 into 0.
float wrapDegrees(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0) r += 360.0;
    const auto f = static_cast<float>(r);
    return f >= 360.0f ? 0.0f : f + 0.0f;
}

}  // namespace

float clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}
int clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
float lerp(float a, float b, float t) {
    return std::lerp(a, b, clamp01(t));
}
Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
    return glm::mix(a, b, clamp01(t));
}
float lerpUnclamped(float a, float b, float t) {
    return std::lerp(a, b, t);
}

float repeat(float t, float length) {
    if (!(length > 0)) return 0;
    float r = std::fmod(t, length);
    if (r < 0) r += length;
    return r >= length ? 0.0f : r + 0.0f;
}

float deltaAngle(float from, float to) {
    const float d = repeat(to - from, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

// The result is not wrapped: lerpAngle(350, 10, 0.5) is 360.
float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float distance2 = glm::dot(d, d);
    if (distance2 == 0 || (maxDelta >= 0 && distance2 <= maxDelta * maxDelta)) return target;
    return current + d * (maxDelta / std::sqrt(distance2));
}

float normalizeAngle(float degrees) {
    return wrapDegrees(degrees);
}

Quat quatFromEuler(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, axis::up) * glm::angleAxis(r.x, axis::right) *
           glm::angleAxis(r.z, axis::forward);
}

// With R = Ry * Rx * Rz, the entries (row, column) used are
//   m12 = -sin x, m02 = sin y cos x, m22 = cos y cos x, m10 = cos x sin z, m11 = cos x cos z;
// at x = ±90 degrees, atan2(-m20, m00) is y - z (x = 90) or y + z (x = -90).
// Done in double so that the split between y and z near the pole is exact for the float quaternion.
Vec3 eulerFromQuat(const Quat& q) {
    const double n = std::sqrt(double{q.w} * q.w + double{q.x} * q.x + double{q.y} * q.y + double{q.z} * q.z);
    if (!(n > 0)) return {0, 0, 0};
    const double w = q.w / n, x = q.x / n, y = q.y / n, z = q.z / n;
    const double m12 = 2 * (y * z - w * x);
    const double m02 = 2 * (x * z + w * y);
    const double m22 = 1 - 2 * (x * x + y * y);
    const double cosX = std::hypot(m02, m22);
    double pitch = std::atan2(-m12, cosX), yaw = 0, roll = 0;
    if (cosX > gimbalCosine) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    } else {  // the pole: all of the turn about y goes to y, none to z
        pitch = m12 < 0 ? pi / 2 : -pi / 2;
        yaw = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
    }
    return {wrapDegrees(pitch * degreesPerRadian), wrapDegrees(yaw * degreesPerRadian),
            wrapDegrees(roll * degreesPerRadian)};
}

Quat angleAxis(float degrees, const Vec3& axis) {
    const float length = glm::length(axis);
    if (!(length > 0)) return identity;
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

// The coordinates are used as they are: x = cross(y, z), so a left-handed
// basis (right, up, forward) is built with the ordinary cross product.
Quat lookRotation(const Vec3& forward, const Vec3& up) {
    const float length = glm::length(forward);
    if (!(length > 0)) return identity;
    const Vec3 f = forward / length;
    Vec3 right = glm::cross(up, f);
    if (glm::dot(right, right) <= parallelSine2 * glm::dot(up, up)) right = glm::cross(axis::up, f);
    if (glm::dot(right, right) <= parallelSine2) right = axis::right;  // forward along world y
    right = glm::normalize(right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, glm::cross(f, right), f)));
}

Quat slerp(const Quat& a, const Quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, clamp01(t)));
}

// From the relative rotation with atan2, which stays precise for small angles where acos does not.
float angleBetween(const Quat& a, const Quat& b) {
    const Quat d = glm::conjugate(a) * b;
    const float sine = glm::length(Vec3(d.x, d.y, d.z));
    return glm::degrees(2 * std::atan2(sine, std::abs(d.w)));
}

Vec3 rotate(const Quat& q, const Vec3& v) {
    return q * v;
}

}  // namespace croc
