#pragma once
// Shows its object while "Sound Status" is anything but "True" (here: the muted-sound badge).
#include "platform/core.hpp"

namespace kl {

class Background_fx : public Component {
 public:
  static constexpr const char* kTypeName = "Background_fx";
  static void reflect(TypeBuilder<Background_fx>& t);

  Ref<SceneObject> Background_Sound;

  void on_update() override;
};

}  // namespace kl
