#include "showcase/ShowcaseBack.hpp"

#include "foundations/ExtrasReturn.hpp"
#include "platform/core/Engine.hpp"

namespace kl {

// Back to the menu scene, open on its Extras list.
void ShowcaseBack::BackToExtras() { back_to_extras(engine()); }

void ShowcaseBack::on_update() {
  if (backKey && engine().input().key_down(Key::Escape)) BackToExtras();
}

}  // namespace kl
