#pragma once
// The fight camera's follow: trails the player's fighter along the fight line, ten units toward the
// opponent's side, follows its height smoothly and stays within fixed bounds.
#include "platform/core.hpp"

namespace kl {

class SmoothFollow : public Component {
 public:
  static constexpr const char* kTypeName = "SmoothFollow";
  static void reflect(TypeBuilder<SmoothFollow>& t);

  Ref<Transform> target;
  Ref<Transform> Opponent;
  float height = 5.0f;
  float heightDamping = 2.0f;
  int Camposition = 0;
  float Max_Right = 0.0f;
  float Max_Left = 0.0f;

  void on_late_update() override;
};

}  // namespace kl
