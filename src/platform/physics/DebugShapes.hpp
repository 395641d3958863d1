#pragma once
// What a debug overlay draws: every collider's placed shape, and the rays components asked to show.
#include "platform/core/DebugLine.hpp"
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


}  // namespace kl
