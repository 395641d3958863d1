#pragma once
// The way out of a scene that the Extras list opens: its back button calls BackToExtras, and the
// back key does the same unless the scene gives that key a meaning of its own (backKey false).
#include "platform/core.hpp"

namespace kl {

class ExtrasWayBack : public Component {
 public:
  static constexpr const char* kTypeName = "ExtrasWayBack";
  static void reflect(TypeBuilder<ExtrasWayBack>& t);

  bool backKey = true;  // the back key goes back to Extras too

  // Loads "MainDup" on its Extras panel.
  void BackToExtras();

  void on_update() override;
};

}  // namespace kl
