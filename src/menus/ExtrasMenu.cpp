#include "menus/ExtrasMenu.hpp"

#include "foundations/ExtrasReturn.hpp"
#include "platform/core.hpp"

namespace kl {

void ExtrasMenu::reflect(TypeBuilder<ExtrasMenu>& t) {
  t.field("ExtrasPanel", &ExtrasMenu::ExtrasPanel).field("MenuPanel", &ExtrasMenu::MenuPanel);
  t.operation("ShowExtras", &ExtrasMenu::ShowExtras)
      .operation("HideExtras", &ExtrasMenu::HideExtras)
      .operation("OpenScene", &ExtrasMenu::OpenScene);
}

void ExtrasMenu::on_start() {
  if (ExtrasPanel) ExtrasPanel->set_active(false);
  // Back from a scene that the list opened: the player lands on the list again.
  if (ExtrasPanel && ExtrasReturn::take()) ShowExtras();
}

void ExtrasMenu::on_update() {
  // The back key leaves the list for the menu panel.
  if (ExtrasPanel && ExtrasPanel->active_self() && engine().input().key_up(Key::Escape)) HideExtras();
}

void ExtrasMenu::ShowExtras() {
  if (ExtrasPanel) ExtrasPanel->set_active(true);
  if (MenuPanel) MenuPanel->set_active(false);
}

void ExtrasMenu::HideExtras() {
  if (ExtrasPanel) ExtrasPanel->set_active(false);
  if (MenuPanel) MenuPanel->set_active(true);
}

void ExtrasMenu::OpenScene(std::string scene) { engine().scenes().load(scene); }

}  // namespace kl
