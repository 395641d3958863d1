#pragma once
// The loading panel's bar: fills with the progress of the hero store's background load, and shows
// only while that load runs (the panel's first 3 s are a wait, not loading).
#include "platform/core.hpp"
#include "platform/gui.hpp"

namespace kl {

class MenuNewScript;

class LoadingProgress : public Component {
 public:
  static constexpr const char* kTypeName = "LoadingProgress";
  static void reflect(TypeBuilder<LoadingProgress>& t);

  Ref<MenuNewScript> menu;   // the store whose load it shows
  Ref<PanelImage> bar;       // filled from the left, 0 until the load starts
  Ref<PanelText> label;      // optional: the percentage
  Ref<SceneObject> group;    // optional: bar and label, shown only while the load runs

  void on_update() override;
};

}  // namespace kl
