#pragma once
// A collider's shape placed in the world: a sphere, a capsule (a segment with a radius) or an
// oriented box. Spheres are capsules whose two ends meet, so most tests treat them alike.
#include <cstdint>

#include "platform/core/Math.hpp"
#include "platform/physics/Aabb.hpp"

namespace kl {

struct WorldShape {
  enum class Kind : std::uint8_t { sphere, capsule, box };

  Kind kind = Kind::sphere;
  Vec3 center{0.0f};            // middle of the shape
  float radius = 0.0f;          // sphere and capsule
  Vec3 a{0.0f};                 // capsule: ends of the inner segment (both the centre for a sphere)
  Vec3 b{0.0f};
  Vec3 axis[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};  // box: unit axes in the world
  Vec3 half{0.0f};              // box: half size along each axis

  static WorldShape sphere(Vec3 center, float radius);
  static WorldShape capsule(Vec3 end_a, Vec3 end_b, float radius);
  static WorldShape box(Vec3 center, const Vec3 axes[3], Vec3 half_size);

  // True for spheres and capsules (a segment swept by a radius).
  bool is_rounded() const { return kind != Kind::box; }
  // The world box around the shape.
  Aabb bounds() const;
  // The same shape moved by `delta`.
  WorldShape moved(Vec3 delta) const;
};

}  // namespace kl
