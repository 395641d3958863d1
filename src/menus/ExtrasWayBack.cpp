/*
 * Leads out of a scene through one call, back_to_extras, reached either from the bound operation
 * or, while backKey is set, from the release of Escape.
 */
#include "menus/ExtrasWayBack.hpp"

#include "foundations/ExtrasReturn.hpp"
#include "platform/core.hpp"

namespace kl {

void ExtrasWayBack::reflect(TypeBuilder<ExtrasWayBack>& t) {
  t.field("backKey", &ExtrasWayBack::backKey);
  t.operation("BackToExtras", &ExtrasWayBack::BackToExtras);
}

void ExtrasWayBack::BackToExtras() { back_to_extras(engine()); }

void ExtrasWayBack::on_update() {
  if (backKey && engine().input().key_up(Key::Escape)) BackToExtras();
}

}  // namespace kl
