#pragma once
// Turns its object slowly about the vertical axis: the garage's hero on show.
#include "platform/core.hpp"

namespace kl {

class Turntable : public Component {
 public:
  static constexpr const char* kTypeName = "Turntable";
  static void reflect(TypeBuilder<Turntable>& t);

  float degrees_per_second = 20.0f;

  void on_update() override;
};

}  // namespace kl
