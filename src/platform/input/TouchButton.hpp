#pragma once
// The on-screen touch button: its tap count (see TouchControl) tells a fighter which moves are
// pressed; one tap presses it for the length of the tap window.
#include "platform/input/TouchControl.hpp"

namespace kl {

class TouchButton : public TouchControl {
 public:
  static constexpr const char* kTypeName = "TouchButton";
  static void reflect(TypeBuilder<TouchButton>& t) { reflect_common(t); }
};

}  // namespace kl
