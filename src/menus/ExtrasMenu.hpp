#pragma once
// The "Extras" list beside the hero store: the scenes that no menu leads to (practice, the Gallery,
// the classic menu, the showcase scenes), each opened by a card whose button passes the scene's name
// (the cards and their pages are tools/scenes/extras_list.py). The menu scene opens on the list when
// the player comes back from one of those scenes; the back key closes it.
#include <string>

#include "platform/core.hpp"

namespace kl {

class ExtrasMenu : public Component {
 public:
  static constexpr const char* kTypeName = "ExtrasMenu";
  static void reflect(TypeBuilder<ExtrasMenu>& t);

  Ref<SceneObject> ExtrasPanel;  // the list
  Ref<SceneObject> MenuPanel;    // the store's menu panel, hidden while the list is up

  void ShowExtras();
  void HideExtras();
  // Loads a scene of the catalogue by name.
  void OpenScene(std::string scene);

  void on_start() override;
  void on_update() override;
};

}  // namespace kl
