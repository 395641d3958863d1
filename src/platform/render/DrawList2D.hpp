#pragma once
// The 2D draw list that the GUIs fill each frame and the renderer draws over the 3D scene in few
// calls. Coordinates are screen pixels, origin top-left, after the GUI matrix.
#include <memory>
#include <vector>

#include "platform/core/Math.hpp"

namespace kl {

class Texture;

struct Quad2D {
  Vec2 corners[4];                 // top-left, top-right, bottom-right, bottom-left (the GUI matrix may skew)
  Vec2 uv_min{0.0f};               // texture coordinates, top-left
  Vec2 uv_max{1.0f};               // bottom-right
  Vec4 color{1.0f};                // multiplied with the texture
  const Texture* texture = nullptr;  // null: plain colour
  Vec4 clip{0.0f, 0.0f, 1e9f, 1e9f};  // x, y, w, h in screen pixels: nothing outside is drawn
};

class DrawList2D {
 public:
  void clear() { quads_.clear(); }
  void add(const Quad2D& q) { quads_.push_back(q); }
  const std::vector<Quad2D>& quads() const { return quads_; }
  // Textures that must stay alive until the list is drawn (font atlases are owned elsewhere).
  void keep(std::shared_ptr<const void> owner) { keep_.push_back(std::move(owner)); }
  void release_kept() { keep_.clear(); }

 private:
  std::vector<Quad2D> quads_;
  std::vector<std::shared_ptr<const void>> keep_;
};

}  // namespace kl
