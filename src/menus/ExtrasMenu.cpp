#include "menus/ExtrasMenu.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"

namespace kl {

void ExtrasMenu::reflect(TypeBuilder<ExtrasMenu>& t) {
  t.field("ExtrasPanel", &ExtrasMenu::ExtrasPanel).field("MenuPanel", &ExtrasMenu::MenuPanel);
  t.operation("ShowExtras", &ExtrasMenu::ShowExtras)
      .operation("HideExtras", &ExtrasMenu::HideExtras)
      .operation("OpenScene", &ExtrasMenu::OpenScene);
}

void ExtrasMenu::on_start() {
  if (ExtrasPanel) ExtrasPanel->set_active(false);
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
