#pragma once
// Makes a fighter's four limb colliders triggers on start, so that they report contacts instead of
// pushing.
#include "platform/core.hpp"
#include "platform/physics.hpp"

namespace kl {

class IgnoreCollision : public Component {
 public:
  static constexpr const char* kTypeName = "IgnoreCollision";
  static void reflect(TypeBuilder<IgnoreCollision>& t);

  Ref<SceneObject> L_Hand, R_Hand, L_Foot, R_Foot;
  CapsuleMover* character = nullptr;

  void on_start() override;
};

}  // namespace kl
