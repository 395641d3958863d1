#pragma once
// The built-in default skin: the look of every control that names no style. It is read from
// assets/skins/default.json; where that file (or a picture of it) cannot be read, plain styles with
// the same names and text settings and no pictures stand in.
//
// Style names: "label", "box", "button", "selection_grid" (its cells), "slider", "slider_thumb",
// "scroll_view", and optionally "vertical_scrollbar", "vertical_scrollbar_thumb",
// "horizontal_scrollbar", "horizontal_scrollbar_thumb" (plain translucent bars where they are missing).
#include "platform/EngineInternal.hpp"
#include <memory>

#include "platform/gui/GuiSkin.hpp"

namespace kl {

inline constexpr const char* kDefaultSkinPath = "assets/skins/default.json";

// The stand-in: the default styles without pictures.
std::shared_ptr<GuiSkin> make_plain_default_skin();

}  // namespace kl
