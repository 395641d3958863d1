#pragma once
// On a striking hand: when it runs into an object tagged "head", the defender plays a hit.
#include "platform/core.hpp"

namespace kl {

class HandCollision : public Component {
 public:
  static constexpr const char* kTypeName = "HandCollision";
  static void reflect(TypeBuilder<HandCollision>& t) { t.field("animationObject2", &HandCollision::animationObject2); }

  Ref<SceneObject> animationObject2;  // the defender model

  void on_collision_enter(const Contact& contact) override;
  Routine PlayActionGetHit(float inputTime, std::string animationName);
};

}  // namespace kl
