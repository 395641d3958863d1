/*
 * Computes the scale between canvas units and screen pixels, and from it the size of the canvas in
 * units. canvas_rect divides by the same scale that layouts later multiply by, so the root covers
 * the whole screen.
 */
#include "platform/gui/PanelCanvas.hpp"

#include <cmath>

namespace kl {

void PanelCanvas::reflect(TypeBuilder<PanelCanvas>& t) {
  t.field("reference_size", &PanelCanvas::reference_size);
  t.field("match", &PanelCanvas::match);
  t.field("sort_order", &PanelCanvas::sort_order);
}

float PanelCanvas::scale_for(int screen_width, int screen_height) const {
  // Blend in log space: a screen twice as wide and half as high at match 0.5 keeps scale 1.
  float wx = std::log2(static_cast<float>(screen_width) / reference_size.x);
  float hy = std::log2(static_cast<float>(screen_height) / reference_size.y);
  float m = std::clamp(match, 0.0f, 1.0f);
  // With a 1280 x 800 reference, a 2560 x 800 screen at match 0.5 gives wx 1 and hy 0, so the
  // scale is 2^0.5, about 1.41.
  return std::exp2(wx + (hy - wx) * m);
}

Rect PanelCanvas::canvas_rect(int screen_width, int screen_height) const {
  float s = scale_for(screen_width, screen_height);
  return Rect(0.0f, 0.0f, static_cast<float>(screen_width) / s, static_cast<float>(screen_height) / s);
}

Status PanelCanvas::after_fields_loaded() {
  // scale_for divides by both sizes and takes logarithms, so zero or negative ones have no usable
  // scale.
  if (reference_size.x <= 0.0f || reference_size.y <= 0.0f) return Error{"reference_size: must be above 0 in both"};
  if (match < 0.0f || match > 1.0f) return Error{"match: must be from 0 (width) to 1 (height)"};
  return {};
}

}  // namespace kl
