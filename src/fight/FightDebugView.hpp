#pragma once
// The hitbox viewer of a fight scene (F1 in a window): the fighters' capsules, their limb triggers
// (lit while armed), the distance probes, and both fighters' move codes and current states.
#include "fight/AI_Bot.hpp"
#include "fight/PlayerRelativeControl.hpp"
#include "platform/core.hpp"

namespace kl {

class FightDebugView : public Component {
 public:
  static constexpr const char* kTypeName = "FightDebugView";
  static void reflect(TypeBuilder<FightDebugView>& t);

  Ref<PlayerRelativeControl> player;
  Ref<AI_Bot> opponent;
  bool shown = false;

  void on_update() override;
  void on_late_update() override;
  void on_gui() override;

 private:
  void draw_shape(const WorldShape& s, Vec4 color) const;
};

}  // namespace kl
