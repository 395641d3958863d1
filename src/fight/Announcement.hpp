#pragma once
// The fight start, on the fight camera: in the scene's first frame it puts the camera in its place,
// switches the camera follow on, enables both fighters and the match controller, shows the on-screen
// controls and switches itself off.
#include "fight/AI_Bot.hpp"
#include "fight/PlayerRelativeControl.hpp"
#include "fight/PowerBar.hpp"
#include "platform/core.hpp"

namespace kl {

class Announcement : public Component {
 public:
  static constexpr const char* kTypeName = "Announcement";
  static void reflect(TypeBuilder<Announcement>& t);

  Ref<PlayerRelativeControl> bot1;
  Ref<AI_Bot> bot2;
  Ref<PowerBar> UI;
  Ref<SceneObject> control;

  void on_start() override;
};

}  // namespace kl
