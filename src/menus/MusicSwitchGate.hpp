#pragma once
// Lets a menu's music switch be heard where the switch shows or hides an object instead of the
// music: put on the object the switch toggles, it starts `music` when the object is shown again
// and stops it when hidden. Being there at load starts nothing (the menu starts its own music).
#include "platform/audio.hpp"
#include "platform/core.hpp"

namespace kl {

class MusicSwitchGate : public Component {
 public:
  static constexpr const char* kTypeName = "MusicSwitchGate";
  static void reflect(TypeBuilder<MusicSwitchGate>& t);

  Ref<AudioSource> music;

  void on_enable() override;
  void on_disable() override;

 private:
  bool loaded_ = false;  // the enable at load has passed
};

}  // namespace kl
