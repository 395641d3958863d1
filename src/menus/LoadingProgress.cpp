/*
 * Copies the store's background load progress into the bar and label each frame, and hides the
 * group while the menu has no load to report.
 */
#include "menus/LoadingProgress.hpp"

#include <string>

#include "menus/MenuNewScript.hpp"
#include "platform/core.hpp"

namespace kl {

void LoadingProgress::reflect(TypeBuilder<LoadingProgress>& t) {
  t.field("menu", &LoadingProgress::menu).field("bar", &LoadingProgress::bar).field("label", &LoadingProgress::label)
      .field("group", &LoadingProgress::group);
}

void LoadingProgress::on_update() {
  float progress = 0.0f;
  const bool loading = menu && menu->background_load();
  if (loading) progress = menu->background_load()->progress;
  if (group) group->set_active(loading);
  if (bar) bar->fill_amount = progress;
  // Adding 0.5 before the cast rounds to the nearest percent: 0.456 gives 46.1 and shows 46%.
  if (label) label->text = std::to_string(static_cast<int>(progress * 100.0f + 0.5f)) + "%";
}

}  // namespace kl
