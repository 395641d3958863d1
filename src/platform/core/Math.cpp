#include "platform/core/Math.hpp"

#include <cmath>

namespace kl {

Quat look_rotation(Vec3 forward, Vec3 up) {
  float len = glm::length(forward);
  if (len < 1e-6f) return quat_identity();
  Vec3 f = forward / len;
  // Left-handed basis: right = up x forward.
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0.0f, 0.0f, -1.0f), f);
  if (glm::length(r) < 1e-6f) r = Vec3(1.0f, 0.0f, 0.0f);
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);  // columns: local x, y, z in world space
  return glm::normalize(glm::quat_cast(basis));
}

Quat quat_from_euler_degrees(Vec3 degrees) {
  Vec3 rad = glm::radians(degrees);
  Quat qx = glm::angleAxis(rad.x, Vec3(1, 0, 0));
  Quat qy = glm::angleAxis(rad.y, Vec3(0, 1, 0));
  Quat qz = glm::angleAxis(rad.z, Vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

}  // namespace kl
