#pragma once
// The GUI service: what game components call to draw screens and to be clicked.
//
// Immediate-mode GUI (Gui::of(engine), in a component's on_gui):
//   set_matrix / matrix        the GUI matrix of this pass (identity at the start of every pass)
//   draw_texture               a picture stretched over a rectangle
//   label, box                 text or a picture, with a style
//   button                     true in the pass in which it is clicked
//   begin_group / end_group    clip to a rectangle and move the origin to its corner (nested)
//   begin_scroll_view / end_scroll_view   a dragged, wheeled view onto a larger content rectangle
//   selection_grid             buttons of which one stays selected
//   horizontal_slider          a value between two ends
// Skins and styles (asset kinds "skin" and "style"): GuiSkin::custom_style(i), GuiSkin::style(name);
// a style field names "assets/skins/x.json#Name" or "assets/skins/x.json#0". Controls given no style
// use the built-in default skin (assets/skins/default.json).
//
// Panel UI (scene components): PanelCanvas (fits a 1280 x 800 layout to the screen), PanelRect
// (anchors and offsets), PanelImage (sprite, colour, fill amount), PanelText, PanelButton (calls
// operations of components; pressed looks).
//
// The frame work, the draw list and the GUI dump (GuiSystem) are the app's wiring (platform/wiring.hpp).
#include "platform/gui/Gui.hpp"             // IWYU pragma: export
#include "platform/gui/GuiContent.hpp"      // IWYU pragma: export
#include "platform/gui/GuiSkin.hpp"         // IWYU pragma: export
#include "platform/gui/SkinStyle.hpp"        // IWYU pragma: export
#include "platform/gui/PanelButton.hpp"     // IWYU pragma: export
#include "platform/gui/PanelCanvas.hpp"     // IWYU pragma: export
#include "platform/gui/PanelImage.hpp"      // IWYU pragma: export
#include "platform/gui/PanelRect.hpp"       // IWYU pragma: export
#include "platform/gui/PanelText.hpp"       // IWYU pragma: export
#include "platform/gui/Rect.hpp"            // IWYU pragma: export
