#pragma once
// Holds an object on the chosen axes at the place where it stood on start, at every physics step.
#include "platform/core.hpp"

namespace kl {

class Fix_XYZ : public Component {
 public:
  static constexpr const char* kTypeName = "Fix_XYZ";
  static void reflect(TypeBuilder<Fix_XYZ>& t);

  Vec3 pos{0.0f};
  bool X_ = false;
  bool Y_ = false;
  bool Z_ = false;

  void on_start() override;
  void on_physics_step() override;
};

}  // namespace kl
