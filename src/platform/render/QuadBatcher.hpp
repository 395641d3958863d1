#pragma once
// Packs 2D quads into few draw calls: one batch per texture run. A quad joins the latest batch of
// its texture when nothing in the batches after that one overlaps it, so the picture is the same
// as drawing every quad in list order. Clipping travels with each vertex, so it never splits a
// batch. A coarse grid of screen cells finds the quads a new one could overlap.
#include "platform/EngineInternal.hpp"
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/DrawList2D.hpp"
#include "platform/render/TexelFootprint.hpp"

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
  TexelFilter filter = TexelFilter::nearest;  // the most demanding of its quads' (see quad_filter)
};

class QuadBatcher {
 public:
  QuadBatcher();
  // Appends the quads of `list` after what is already there (several lists draw as one).
  void add(const DrawList2D& list);
  // Fixes the batches and their indices; call once after the last add.
  void finish();
  void clear();
  // The target's size: clipping to it is the rasteriser's own, so it never asks for the per-pixel test.
  void set_viewport(float width, float height) { viewport_ = Vec2(width, height); }
  // Where a picture's visible texels are (null: unknown): quads are cut down to the part that can
  // show them (see trim_to_visible), and those that show nothing are dropped.
  using VisibleTexels = std::function<const TexelBox*(const Texture*)>;
  void set_visible_texels(VisibleTexels f) { visible_texels_ = std::move(f); }
  // Some quad that is not upright reaches outside its clip rectangle within the viewport: the
  // per-pixel clip test is needed (without it, every clip rectangle holds its whole quad and the
  // test drops nothing). Upright quads are cut to their clips when added.
  bool needs_clip_test() const { return needs_clip_test_; }

  const std::vector<Vertex2D>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<Batch2D>& batches() const { return batches_; }

  // How far back a quad looks for a batch of its texture.
  static constexpr std::size_t kLookBack = 64;
  static constexpr int kCellSize = 64;    // pixels
  static constexpr int kGridCells = 64;   // per side; what lies beyond falls in the edge cells

 private:
  struct Placed {
    Vec4 rect;             // visible rectangle x0, y0, x1, y1
    std::uint32_t batch;
  };
  void cells_of(const Vec4& r, int& x0, int& y0, int& x1, int& y1) const;
  Vec2 viewport_{1e30f, 1e30f};
  VisibleTexels visible_texels_;
  bool needs_clip_test_ = false;
  std::vector<Vertex2D> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Batch2D> batches_;
  std::vector<const Texture*> batch_textures_;
  std::vector<TexelFilter> batch_filters_;
  std::vector<std::vector<std::uint32_t>> batch_quads_;  // first vertex of each quad, per batch (storage kept)
  std::size_t batch_count_ = 0;
  std::vector<Placed> placed_;
  std::vector<std::vector<std::uint32_t>> grid_;  // per cell: indices into placed_
  std::vector<std::uint32_t> used_cells_;
};

// A colour as RGBA8 with red in the lowest byte.
std::uint32_t pack_rgba8(Vec4 color);

}  // namespace kl
