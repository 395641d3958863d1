#pragma once
// A button of the panel UI: clicked when a pointer is pressed and released on it, it makes its calls
// (public operations of components, bound in the scene). Its look is the PanelImage on the same
// object, swapped for `pressed_sprite` or tinted by `pressed_color` while held. The topmost active
// element under a pointer decides: a touch on a child (a label) belongs to the button above it.
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/TypeBuilder.hpp"
#include "platform/gui/PanelCall.hpp"
#include "platform/render/Texture.hpp"

namespace kl {

class PanelButton : public Component {
 public:
  static constexpr const char* kTypeName = "PanelButton";
  static void reflect(TypeBuilder<PanelButton>& t);

  std::vector<PanelCall> on_click;
  AssetRef<Texture> pressed_sprite;      // null: the image's own sprite, tinted
  Vec4 pressed_color{0.78f, 0.78f, 0.78f, 1.0f};
  bool interactable = true;

  // Held by a pointer that is still over it (the panel UI sets it each frame).
  bool is_pressed() const { return pressed_; }
  void set_pressed(bool p) { pressed_ = p; }
  // Makes every call, in order (what a click does).
  void click();

 private:
  bool pressed_ = false;
};

}  // namespace kl
