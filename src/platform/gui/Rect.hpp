#pragma once
// A rectangle (x, y, width, height) with the origin top-left and y downwards, as GUI layouts give them.
#include <algorithm>

#include "platform/core/Math.hpp"

namespace kl {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}

  float x_max() const { return x + width; }
  float y_max() const { return y + height; }
  Vec2 position() const { return Vec2(x, y); }
  Vec2 size() const { return Vec2(width, height); }
  Vec2 center() const { return Vec2(x + width * 0.5f, y + height * 0.5f); }
  // Left and top edges inside, right and bottom edges outside.
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  Rect moved(Vec2 by) const { return Rect(x + by.x, y + by.y, width, height); }
  bool operator==(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

// The overlap of two rectangles (zero size, placed inside `a`, when they do not meet).
inline Rect intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x_max(), b.x_max()), y1 = std::min(a.y_max(), b.y_max());
  if (x1 < x0) x1 = x0 = std::clamp(x0, a.x, a.x_max());
  if (y1 < y0) y1 = y0 = std::clamp(y0, a.y, a.y_max());
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace kl
