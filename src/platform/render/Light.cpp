/*
 * Exposes the light's fields to scene files and derives its direction from the object's transform,
 * computed anew on each call.
 */
#include "platform/render/Light.hpp"

#include "platform/core/SceneObject.hpp"

namespace kl {

void Light::reflect(TypeBuilder<Light>& t) {
  t.field("color", &Light::color);
  t.field("intensity", &Light::intensity);
  t.field("ambient_color", &Light::ambient_color);
  t.field("shadow_strength", &Light::shadow_strength);
}

Vec3 Light::direction() const { return glm::normalize(object().transform().forward()); }

}  // namespace kl
