/*
 * Builds a skin in memory without reading a file, giving each control name a style with its own
 * alignment and equal padding on all sides.
 */
#include "platform/gui/DefaultSkin.hpp"

namespace kl {

std::shared_ptr<GuiSkin> make_plain_default_skin() {
  auto skin = std::make_shared<GuiSkin>();
  auto add = [&](const char* name, TextAlignment alignment, float pad) {
    auto s = std::make_shared<SkinStyle>();
    s->name = name;
    s->alignment = alignment;
    s->padding = {pad, pad, pad, pad};
    // Takes the file#name form that style fields use, for example assets/skins/default.json#label.
    s->set_path(std::string(kDefaultSkinPath) + "#" + name);
    skin->add_style(s);
  };
  add("label", TextAlignment::upper_left, 2.0f);
  add("box", TextAlignment::upper_center, 4.0f);
  add("button", TextAlignment::middle_center, 4.0f);
  add("selection_grid", TextAlignment::middle_center, 4.0f);
  for (const char* n : {"slider", "slider_thumb", "scroll_view"})
    add(n, TextAlignment::upper_left, 0.0f);
  return skin;
}

}  // namespace kl
