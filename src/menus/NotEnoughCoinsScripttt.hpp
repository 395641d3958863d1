#pragma once
// Sits on the not-enough-coins notice and hides it 2 s after each time it is shown.
#include "platform/core.hpp"

namespace kl {

class NotEnoughCoinsScripttt : public Component {
 public:
  static constexpr const char* kTypeName = "NotEnoughCoinsScripttt";
  static void reflect(TypeBuilder<NotEnoughCoinsScripttt>& t);

  // Hides the notice.
  void dELAYfALSS();

  void on_enable() override;

 private:
  Routine hide_later();
};

}  // namespace kl
