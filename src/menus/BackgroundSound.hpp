#pragma once
// Shows its object while "Music On" is anything but "True" (here: the muted-music badge).
#include "platform/core.hpp"

namespace kl {

class BackgroundSound : public Component {
 public:
  static constexpr const char* kTypeName = "BackgroundSound";
  static void reflect(TypeBuilder<BackgroundSound>& t);

  Ref<SceneObject> musicOff;

  void on_update() override;
};

}  // namespace kl
