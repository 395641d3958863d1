#pragma once
// The equipment bench: a scrolling list laid out like the move browser's whose entries show or hide
// pieces of the attacker's gear (guards, chest protector, belt, thigh pads, knee and shin guards).
#include <string>
#include <vector>

#include "platform/core.hpp"

namespace kl {

class CustomCharacter : public Component {
 public:
  static constexpr const char* kTypeName = "CustomCharacter";
  static void reflect(TypeBuilder<CustomCharacter>& t);

  Ref<SceneObject> HandR, HandL, Body, Belt, Thigh1, Thigh2, Knee1, Knee2, Knee3, Knee4;
  Vec2 begin{0.0f};
  Vec2 size{0.0f};
  std::vector<std::string> buttons;
  int selection = -1;
  int show = 3;
  float offset = 5.0f;
  Vec2 view{0.0f};

  void on_gui() override;
  // What a tap on list entry `index` does.
  void run_action(int index);
};

}  // namespace kl
