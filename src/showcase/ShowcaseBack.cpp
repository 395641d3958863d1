/*
 * Leaves the scene by loading MainDup; Escape is polled each update while backKey holds.
 */
#include "showcase/ShowcaseBack.hpp"

#include "platform/core.hpp"

namespace kl {

void ShowcaseBack::BackToExtras() { engine().scenes().load("MainDup"); }

void ShowcaseBack::on_update() {
  if (backKey && engine().input().key_down(Key::Escape)) BackToExtras();
}

}  // namespace kl
