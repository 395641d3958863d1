#pragma once
// What a ray cast met first.
#include "platform/core/Math.hpp"

namespace kl {

class Collider;
class SceneObject;

struct RaycastHit {
  Collider* collider = nullptr;   // the collider hit
  SceneObject* object = nullptr;  // the object that carries it
  Vec3 point{0.0f};               // where the ray entered it
  Vec3 normal{0.0f};              // the surface normal there
  float distance = 0.0f;          // from the ray's origin
};

}  // namespace kl
