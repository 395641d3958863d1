#pragma once
// The garage's name plate: shows the plate of the hero the store has on show.
#include <vector>

#include "platform/core.hpp"
#include "platform/gui.hpp"

namespace kl {

class MenuNewScript;

class StoreHeroName : public Component {
 public:
  static constexpr const char* kTypeName = "StoreHeroName";
  static void reflect(TypeBuilder<StoreHeroName>& t);

  Ref<MenuNewScript> menu;                // whose `counter` picks the plate
  std::vector<AssetRef<Texture>> plates;  // heroes 1 to 5
  Ref<PanelImage> image;                  // where the plate shows

  void on_update() override;
};

}  // namespace kl
