#pragma once
// What a trigger contact or a collision reports: the other collider and where they met.
#include "platform/core/Math.hpp"

namespace kl {

class Component;
class SceneObject;

struct Contact {
  Component* other_collider = nullptr;  // the collider component of the other side
  SceneObject* other_object = nullptr;  // the object that carries it
  Component* own_collider = nullptr;    // our collider that touched it
  Vec3 point{0.0f};                     // a point of the contact, in world space
  Vec3 normal{0.0f, 1.0f, 0.0f};        // from the other side toward ours
  Vec3 relative_velocity{0.0f};
};

}  // namespace kl
