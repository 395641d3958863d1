#pragma once
// Makes the strip it sits on draggable sideways with one finger (or, with no finger down, the mouse's
// left button), with a gliding run-out after a flick and end stops at world x -780 and 595 (one world
// unit is one screen pixel).
#include "platform/core.hpp"
#include "platform/input.hpp"

namespace kl {

class ScrollBar : public Component {
 public:
  static constexpr const char* kTypeName = "ScrollBar";
  static void reflect(TypeBuilder<ScrollBar>& t);

  static constexpr float kMinX = -780.0f;
  static constexpr float kMaxX = 595.0f;

  // Declared for the scene; the scroller does not read them.
  float speed = 0.0f;
  float resetDistance = 0.0f;
  float initialDistance = 0.0f;
  bool isVertical = false;
  bool init = false;
  bool sweeep = false;

  int selected = 0;          // 1 after a touch began, -1 once it moved
  int scrollVelocity = 0;    // glide speed after a flick, units per second
  float timeTouchPhaseEnded = 0.0f;
  float deltaPosX = 0.0f;    // horizontal movement of the last moved frame, pixels

  void on_update() override;

 private:
  void move_by(float dx);
  bool pointer(Touch& out) const;
};

}  // namespace kl
