/*
 * Resolves anchors and offsets into a rectangle within a given parent.
 */
#include "platform/gui/PanelRect.hpp"

namespace kl {

void PanelRect::reflect(TypeBuilder<PanelRect>& t) {
  t.field("anchor_min", &PanelRect::anchor_min);
  t.field("anchor_max", &PanelRect::anchor_max);
  t.field("offset_min", &PanelRect::offset_min);
  t.field("offset_max", &PanelRect::offset_max);
}

Rect PanelRect::place_in(const Rect& p) const {
  float x0 = p.x + p.width * anchor_min.x + offset_min.x;
  float y0 = p.y + p.height * anchor_min.y + offset_min.y;
  float x1 = p.x + p.width * anchor_max.x + offset_max.x;
  float y1 = p.y + p.height * anchor_max.y + offset_max.y;
  // In a 1280 x 800 parent at the origin, anchors 0 to 1 with offsets 10 and -10 give (10, 10,
  // 1260, 780).
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace kl
