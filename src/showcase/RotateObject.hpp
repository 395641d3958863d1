#pragma once
// Drag to turn: while the primary mouse button is held, the object turns about its own up axis with
// the mouse's sideways movement.
#include "platform/core.hpp"

namespace kl {

class RotateObject : public Component {
 public:
  static constexpr const char* kTypeName = "RotateObject";
  static void reflect(TypeBuilder<RotateObject>& t) { t.field("thisTransform", &RotateObject::thisTransform); }

  Ref<Transform> thisTransform;  // found on start

  void on_start() override;
  void on_update() override;
};

}  // namespace kl
