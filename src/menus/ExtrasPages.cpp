/*
 * Turns the pages of a list. The start and both arrow operations go through show(), which limits
 * the wanted page and then brings pages, arrows and label in line with it. OpenFight stands apart:
 * it resets the stored match values before loading a scene.
 */
#include "menus/ExtrasPages.hpp"

#include <algorithm>

#include "foundations/StoredKeys.hpp"
#include "platform/core.hpp"

namespace kl {

void ExtrasPages::reflect(TypeBuilder<ExtrasPages>& t) {
  t.field("pages", &ExtrasPages::pages)
      .field("previous", &ExtrasPages::previous)
      .field("next", &ExtrasPages::next)
      .field("counter", &ExtrasPages::counter)
      .field("page", &ExtrasPages::page);
  t.operation("PreviousPage", &ExtrasPages::PreviousPage)
      .operation("NextPage", &ExtrasPages::NextPage)
      .operation("OpenFight", &ExtrasPages::OpenFight);
}

int ExtrasPages::page_count() const { return pages ? static_cast<int>(pages->children().size()) : 0; }

void ExtrasPages::on_start() { show(page); }

void ExtrasPages::PreviousPage() { show(page - 1); }

void ExtrasPages::NextPage() { show(page + 1); }

void ExtrasPages::show(int wanted) {
  const int count = page_count();
  // The empty list is handled first because std::clamp needs a low bound no greater than the high
  // one, and count 0 would give -1. With 4 pages, NextPage on page 3 asks for 4 and stays on 3.
  page = count == 0 ? 0 : std::clamp(wanted, 0, count - 1);
  if (pages)
    for (int i = 0; i < count; ++i) pages->children()[static_cast<std::size_t>(i)]->set_active(i == page);
  if (previous) previous->set_active(page > 0);
  // With no pages this compares 0 with -1, so both arrows are hidden.
  if (next) next->set_active(page < count - 1);
  if (counter) counter->text = count > 1 ? std::to_string(page + 1) + " / " + std::to_string(count) : "";
}

void ExtrasPages::OpenFight(std::string scene) {
  PreferenceStore& prefs = engine().prefs();
  prefs.set_int(keys::Round, 0);
  prefs.set_int(keys::Win, 0);
  prefs.set_int(keys::Lose, 0);
  prefs.set_float(keys::AttackTime, keys::AttackTimeDefault);
  engine().scenes().load(scene);
}

}  // namespace kl
