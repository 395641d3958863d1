#include "menus/NotEnoughCoinsScripttt.hpp"

#include "platform/core.hpp"

namespace kl {

void NotEnoughCoinsScripttt::reflect(TypeBuilder<NotEnoughCoinsScripttt>& t) {
  t.operation("dELAYfALSS", &NotEnoughCoinsScripttt::dELAYfALSS);
}

// Showing the notice while it is up sends no new enable, so no second timer starts; hiding it
// stops the pending one with the object's routines.
void NotEnoughCoinsScripttt::on_enable() { start_routine(hide_later()); }

Routine NotEnoughCoinsScripttt::hide_later() {
  co_await wait_seconds(2);
  dELAYfALSS();
}

void NotEnoughCoinsScripttt::dELAYfALSS() { object().set_active(false); }

}  // namespace kl
