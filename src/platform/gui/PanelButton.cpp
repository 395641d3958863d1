#include "platform/gui/PanelButton.hpp"

#include "platform/core/Engine.hpp"

namespace kl {

void PanelButton::reflect(TypeBuilder<PanelButton>& t) {
  t.field("on_click", &PanelButton::on_click);
  t.field("pressed_sprite", &PanelButton::pressed_sprite);
  t.field("pressed_color", &PanelButton::pressed_color);
  t.field("interactable", &PanelButton::interactable);
}

void PanelButton::click() {
  // Calls may hide this button or load a scene; the list is copied so that it outlives them.
  std::vector<PanelCall> calls = on_click;
  for (const PanelCall& c : calls) c.invoke(engine().log());
}

}  // namespace kl
