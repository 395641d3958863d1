#pragma once
// What a debug overlay draws: every collider's placed shape, and the rays components asked to show.
#include "platform/core/Math.hpp"
#include "platform/physics/WorldShape.hpp"
#include "platform/physics/WorldShape2D.hpp"

namespace kl {

class Collider;
class Collider2D;

struct DebugCollider {
  const Collider* collider = nullptr;
  WorldShape shape;       // placed at the object's transform as it stands
  bool enabled = false;   // active and enabled
  bool trigger = false;
  int layer = 0;
};

struct DebugCollider2D {
  const Collider2D* collider = nullptr;
  WorldShape2D shape;
  bool enabled = false;
  bool trigger = false;
  int layer = 0;
};

struct DebugLine {
  Vec3 from{0.0f};
  Vec3 to{0.0f};
  Vec4 color{0.0f, 1.0f, 0.0f, 1.0f};
};

}  // namespace kl
