#pragma once
// Dresses the bot's costume in the colour stored as "BotColor" when the scene starts, as the practice
// fighter does (a colour the list lacks leaves the costume as it is, with one log line). The older
// colour menu's fights put the player in the bot this way.
#include <vector>

#include "platform/core.hpp"
#include "platform/render.hpp"

namespace kl {

class BotCostume : public Component {
 public:
  static constexpr const char* kTypeName = "BotCostume";
  static void reflect(TypeBuilder<BotCostume>& t);

  Ref<SceneObject> costume;                 // the bot's "Bot_Costume" part
  std::vector<AssetRef<Texture>> colours;   // colours 0 to 5

  void on_start() override;
};

}  // namespace kl
