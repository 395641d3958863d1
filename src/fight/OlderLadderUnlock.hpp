#pragma once
// Opens the next fight of the older colour menu's ladder: a match won in "Level"n (n below 5) stores
// "Level"n+1 = 1, so that menu shows opponent n+1 unlocked. It watches the match controller.
#include "fight/PowerBar.hpp"
#include "platform/core.hpp"

namespace kl {

class OlderLadderUnlock : public Component {
 public:
  static constexpr const char* kTypeName = "OlderLadderUnlock";
  static void reflect(TypeBuilder<OlderLadderUnlock>& t);

  Ref<PowerBar> match;  // the match controller

  void on_update() override;

 private:
  bool done_ = false;
};

}  // namespace kl
