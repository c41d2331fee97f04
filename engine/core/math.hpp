#pragma once
// Vectors, quaternions and the small helpers behaviours use. The world is
// left-handed with y up and z forward; Euler angles are degrees applied z,
// then x, then y, and read back in 0..360.

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace croc {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

namespace axis {
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 forward{0, 0, 1};
}  // namespace axis

float clamp(float v, float lo, float hi);
float clamp01(float v);
int clamp(int v, int lo, int hi);
float lerp(float a, float b, float t);  // t clamped to 0..1
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
float lerpUnclamped(float a, float b, float t);
float repeat(float t, float length);         // t wrapped into 0..length
float deltaAngle(float from, float to);      // shortest signed difference in degrees, -180..180
float lerpAngle(float a, float b, float t);  // along the shortest way, t clamped
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float normalizeAngle(float degrees);  // into 0..360

// Rotation from Euler degrees (applied z, then x, then y) and back (each in 0..360).
Quat quatFromEuler(const Vec3& degrees);
Vec3 eulerFromQuat(const Quat& q);
Quat angleAxis(float degrees, const Vec3& axis);
// Rotation whose forward (z) points along `forward` with y as close to `up` as it can be.
Quat lookRotation(const Vec3& forward, const Vec3& up = axis::up);
Quat slerp(const Quat& a, const Quat& b, float t);  // t clamped
float angleBetween(const Quat& a, const Quat& b);   // degrees
Vec3 rotate(const Quat& q, const Vec3& v);

}  // namespace croc
