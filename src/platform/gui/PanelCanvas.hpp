#pragma once
// The root of a panel layout: it fits a reference layout (1280 x 800 unless told) to the real screen,
// scaled by the screen's width, its height or a blend of both ("match": 0 width, 1 height), so that
// panels placed against edges, corners or the centre keep their places on any aspect ratio. Every
// active object below it with panel elements is laid out and drawn after the GUI passes.
#include "platform/core/Component.hpp"
#include "platform/core/TypeBuilder.hpp"
#include "platform/gui/Rect.hpp"

namespace kl {

class PanelCanvas : public Component {
 public:
  static constexpr const char* kTypeName = "PanelCanvas";
  static void reflect(TypeBuilder<PanelCanvas>& t);

  Vec2 reference_size{1280.0f, 800.0f};  // the layout's screen, in canvas units
  float match = 0.5f;                    // 0: scale with the width, 1: with the height, between: blended
  int sort_order = 0;                    // higher canvases draw later, over lower ones

  // Screen pixels per canvas unit on a screen of that size.
  float scale_for(int screen_width, int screen_height) const;
  // The canvas rectangle in canvas units (the whole screen).
  Rect canvas_rect(int screen_width, int screen_height) const;
  Status after_fields_loaded() override;
};

}  // namespace kl
