#pragma once
// Exact tests between placed shapes: how deep two shapes overlap (or how far apart they are), whether
// a point lies inside, and where a ray enters. Plain float math in a fixed order: the same inputs give
// the same bits on every run.
#include <optional>

#include "platform/core/Math.hpp"
#include "platform/physics/WorldShape.hpp"

namespace kl {

// How two shapes meet. `depth` > 0: they overlap by that much, and moving the first shape by
// normal * depth separates them; depth <= 0: they are at least -depth apart (exact for spheres and
// capsules against anything; a lower bound between two boxes).
struct ShapeContact {
  float depth = 0.0f;
  Vec3 normal{0.0f, 1.0f, 0.0f};  // from the second shape toward the first
  Vec3 point{0.0f};               // a point where they meet (or come closest)
  bool on_edge = false;           // a sphere or capsule met a box on an edge or corner (a step's lip)
};

// Contact between `first` and `second`.
ShapeContact shape_contact(const WorldShape& first, const WorldShape& second);

// True when `point` lies inside the shape (its surface included).
bool shape_contains(const WorldShape& shape, Vec3 point);

// Where a ray first enters the shape: distance along the unit `direction`, no farther than
// `max_distance`, and the surface normal there. A ray that starts inside the shape does not hit it.
struct RayShapeHit {
  float distance = 0.0f;
  Vec3 normal{0.0f};
};
std::optional<RayShapeHit> ray_shape(const WorldShape& shape, Vec3 origin, Vec3 direction, float max_distance);

// The closest points of two segments [p1, q1] and [p2, q2].
void closest_points_of_segments(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& on_first, Vec3& on_second);

}  // namespace kl
