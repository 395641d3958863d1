#pragma once
// The sun of a scene: a directional light shining along its object's +z, with the ambient light
// that fills the shadowed side. The first enabled light of a scene lights it; a scene without one
// gets a soft light from above and in front.
#include "platform/core/Component.hpp"
#include "platform/core/TypeBuilder.hpp"

namespace kl {

class Light : public Component {
 public:
  static constexpr const char* kTypeName = "Light";
  static void reflect(TypeBuilder<Light>& t);

  // Scene fields.
  Vec4 color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 0.85f;
  Vec4 ambient_color{0.50f, 0.52f, 0.58f, 1.0f};  // light from everywhere, a little bluer from the sky
  float shadow_strength = 0.6f;                   // darkness of blob shadows, 0..1

  // The way the light travels, in world space (unit length).
  Vec3 direction() const;
};

}  // namespace kl
