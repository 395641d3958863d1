#pragma once
// The stage's crowd or ambience under a fight. Its bed object (a looping audio source that plays
// when shown) is shown only while "Music On" reads "True", the hero store's meaning of the switch,
// and hidden otherwise, so the bed never starts while music is off and stops if it is switched off.
#include "platform/core.hpp"

namespace kl {

class ArenaAmbience : public Component {
 public:
  static constexpr const char* kTypeName = "ArenaAmbience";
  static void reflect(TypeBuilder<ArenaAmbience>& t);

  Ref<SceneObject> bed;

  void on_start() override;
  void on_update() override;

 private:
  void follow_switch();
};

}  // namespace kl
