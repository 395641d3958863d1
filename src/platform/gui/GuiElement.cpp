/*
 * Gives each element kind the fixed name that GuiFrameRecord::element_json writes under "kind".
 */
#include "platform/gui/GuiElement.hpp"

namespace kl {

const char* gui_element_kind_name(GuiElementKind kind) {
  switch (kind) {
    case GuiElementKind::texture: return "texture";
    case GuiElementKind::label: return "label";
    case GuiElementKind::box: return "box";
    case GuiElementKind::button: return "button";
    case GuiElementKind::slider: return "slider";
    case GuiElementKind::grid: return "grid";
    case GuiElementKind::scroll: return "scroll";
    case GuiElementKind::panel_image: return "panel-image";
    case GuiElementKind::panel_text: return "panel-text";
    case GuiElementKind::panel_button: return "panel-button";
    case GuiElementKind::touch_button: return "touch-button";
    case GuiElementKind::touch_joystick: return "touch-joystick";
    case GuiElementKind::screen_picture: return "screen-picture";
  }
  // The switch has no default label, so compilers that check enum switches can report an
  // enumerator without a name; a value outside the enumerators ends here.
  return "?";
}

}  // namespace kl
