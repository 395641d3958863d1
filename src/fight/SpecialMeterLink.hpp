#pragma once
// Tells the player's state machine whether the special meter is full, through its bool
// "SpecialReady": the combo chains into the special attack only then, so the special is always paid
// for (the fighter spends the meter as the special starts).
#include "fight/PowerBar.hpp"
#include "platform/anim.hpp"
#include "platform/core.hpp"

namespace kl {

class SpecialMeterLink : public Component {
 public:
  static constexpr const char* kTypeName = "SpecialMeterLink";
  static constexpr const char* kReady = "SpecialReady";
  static constexpr float kFull = 0.9f;  // the fighter's own test for a full meter
  static void reflect(TypeBuilder<SpecialMeterLink>& t);

  Ref<SceneObject> Bot;    // the model whose state machine reads the bool
  Ref<PowerBar> powerBar;  // holds the meter

  void on_start() override;
  void on_update() override;

 private:
  Animator* anim_ = nullptr;
};

}  // namespace kl
