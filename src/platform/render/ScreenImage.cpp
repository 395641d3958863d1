/*
 * Places an anchored rectangle in screen pixels and tests points against it, so hits follow the
 * same placement as screen_rect.
 */
#include "platform/render/ScreenImage.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"

namespace kl {

void ScreenImage::reflect(TypeBuilder<ScreenImage>& t) {
  t.field("texture", &ScreenImage::texture);
  t.field("rect", &ScreenImage::rect);
  t.field("anchor", &ScreenImage::anchor);
  t.field("color", &ScreenImage::color);
  t.field("sort_order", &ScreenImage::sort_order);
}

Vec4 ScreenImage::screen_rect(Vec2 screen_size) const {
  // With anchor (1, 1) and rect (-120, -120, 100, 100), an 800 x 600 screen gives (680, 480, 100,
  // 100).
  return Vec4(anchor.x * screen_size.x + rect.x, anchor.y * screen_size.y + rect.y, rect.z, rect.w);
}

bool ScreenImage::hit_test(Vec2 p, Vec2 screen_size) const {
  if (!is_active_and_enabled()) return false;
  Vec4 r = screen_rect(screen_size);
  // Negative sizes count as rectangles that grow the other way.
  float x0 = std::min(r.x, r.x + r.z), x1 = std::max(r.x, r.x + r.z);
  float y0 = std::min(r.y, r.y + r.w), y1 = std::max(r.y, r.y + r.w);
  // Left and top edges count as inside, right and bottom do not, so adjoining rectangles do not
  // both claim their shared edge.
  return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
}

bool ScreenImage::hit_test(Vec2 p) const {
  return hit_test(p, Vec2(static_cast<float>(engine().screen_width()), static_cast<float>(engine().screen_height())));
}

}  // namespace kl
