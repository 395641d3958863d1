#include "menus/LoadingProgress.hpp"

#include <string>

#include "menus/MenuNewScript.hpp"

namespace kl {

void LoadingProgress::reflect(TypeBuilder<LoadingProgress>& t) {
  t.field("menu", &LoadingProgress::menu).field("bar", &LoadingProgress::bar).field("label", &LoadingProgress::label);
}

void LoadingProgress::on_update() {
  float progress = 0.0f;
  if (menu && menu->background_load()) progress = menu->background_load()->progress;
  if (bar) bar->fill_amount = progress;
  if (label) label->text = std::to_string(static_cast<int>(progress * 100.0f + 0.5f)) + "%";
}

}  // namespace kl
