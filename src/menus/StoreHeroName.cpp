/*
 * Reads the menu's counter every frame. It counts from 1, so 3 shows `plates[2]`; a number outside
 * the list leaves the last plate up.
 */
#include "menus/StoreHeroName.hpp"

#include "menus/MenuNewScript.hpp"

namespace kl {

void StoreHeroName::reflect(TypeBuilder<StoreHeroName>& t) {
  t.field("menu", &StoreHeroName::menu).field("plates", &StoreHeroName::plates).field("image", &StoreHeroName::image);
}

void StoreHeroName::on_update() {
  if (!menu || !image) return;
  const int n = menu->counter;
  if (n >= 1 && n <= static_cast<int>(plates.size())) image->sprite = plates[static_cast<std::size_t>(n - 1)];
}

}  // namespace kl
