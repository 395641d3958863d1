#pragma once
// Packs 2D quads into few draw calls: one batch per texture run. A quad may join an earlier batch
// of its texture when nothing in the batches after that one overlaps it, so the picture is the
// same as drawing every quad in list order. Clipping travels with each vertex, so it never splits
// a batch.
#include <cstdint>
#include <vector>

#include "platform/render/DrawList2D.hpp"

namespace kl {

struct Vertex2D {
  Vec2 position{0.0f};     // screen pixels, origin top-left
  Vec2 uv{0.0f};
  std::uint32_t color = 0xffffffffu;  // RGBA8, red in the lowest byte
  Vec4 clip{0.0f};         // x0, y0, x1, y1 in screen pixels: fragments outside are dropped
};

struct Batch2D {
  const Texture* texture = nullptr;  // null: plain colour
  std::uint32_t first_index = 0;
  std::uint32_t index_count = 0;
};

class QuadBatcher {
 public:
  // Appends the quads of `list` after what is already there (several lists draw as one).
  void add(const DrawList2D& list);
  // Fixes the batches and their indices; call once after the last add.
  void finish();
  void clear();

  const std::vector<Vertex2D>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<Batch2D>& batches() const { return batches_; }

  // How far back a quad looks for a batch of its texture.
  static constexpr std::size_t kLookBack = 32;

 private:
  struct Open {
    const Texture* texture;
    Vec4 bounds;                       // x0, y0, x1, y1 around every quad in it
    std::vector<std::uint32_t> quads;  // first vertex of each quad
    std::vector<Vec4> rects;           // the visible rectangle of each quad
  };
  std::vector<Vertex2D> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Batch2D> batches_;
  std::vector<Open> open_;
  std::size_t open_count_ = 0;  // open_ keeps its storage between frames
};

// A colour as RGBA8 with red in the lowest byte.
std::uint32_t pack_rgba8(Vec4 color);

}  // namespace kl
