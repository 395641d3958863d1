#pragma once
// Vector and quaternion types of the engine. Space is left-handed: +x right, +y up, +z forward.
// Quaternions are stored and written as [x, y, z, w].
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace kl {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// The identity rotation.
inline Quat quat_identity() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// A quaternion from components in file order [x, y, z, w].
inline Quat quat_xyzw(float x, float y, float z, float w) { return Quat(w, x, y, z); }

// Rotation that turns local +z toward `forward`, keeping `up` as close to +y as it can.
Quat look_rotation(Vec3 forward, Vec3 up = Vec3(0.0f, 1.0f, 0.0f));

// Rotation from Euler angles in degrees, applied z, then x, then y (yaw last).
Quat quat_from_euler_degrees(Vec3 degrees);

}  // namespace kl
