#pragma once
// The way out of a showcase scene: its back button (a panel button) and the back key both lead to
// the Extras list.
#include "platform/core.hpp"

namespace kl {

class ShowcaseBack : public Component {
 public:
  static constexpr const char* kTypeName = "ShowcaseBack";
  static void reflect(TypeBuilder<ShowcaseBack>& t) {
    t.field("backKey", &ShowcaseBack::backKey);
    t.operation("BackToExtras", &ShowcaseBack::BackToExtras);
  }

  bool backKey = true;  // Escape leaves too

  void BackToExtras();
  void on_update() override;
};

}  // namespace kl
