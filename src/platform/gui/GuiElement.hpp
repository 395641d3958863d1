#pragma once
// One element drawn in a frame, as the GUI dump lists it: what kind, where on screen, what it showed
// and which component drew it.
#include <cstdint>
#include <string>

#include "platform/gui/Rect.hpp"

namespace kl {

class SkinStyle;
class Texture;

enum class GuiElementKind {
  texture, label, box, button, slider, grid, scroll,
  panel_image, panel_text, panel_button, touch_button, touch_joystick, screen_picture
};

// The dump's name of a kind ("panel-image").
const char* gui_element_kind_name(GuiElementKind kind);

struct GuiElement {
  GuiElementKind kind = GuiElementKind::texture;
  Rect rect;                          // screen pixels, after the GUI matrix and group offsets
  bool clipped = false;               // a group or view cuts it: `clip` is its visible part
  Rect clip;
  const Texture* picture = nullptr;   // picture shown (asset path in the dump)
  const SkinStyle* style = nullptr;
  std::uint32_t text_begin = 0;       // text in the frame's text store
  std::uint32_t text_size = 0;
  int drawer = -1;                    // index of the drawing component in the frame's drawer list
  // Kind-specific values: slider value, grid selection, scroll position, fill amount, tap count.
  float value = 0.0f;
  float value2 = 0.0f;
  int extra_begin = 0;                // grid cells / scroll content: index into the frame's rect store
  int extra_count = 0;
};

}  // namespace kl
