#include "platform/render/QuadBatcher.hpp"

#include <algorithm>

namespace kl {

std::uint32_t pack_rgba8(Vec4 c) {
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

namespace {

bool overlaps(const Vec4& a, const Vec4& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

// An upright quad (edges along the screen's axes, mirrored or not) cut to the clip rectangle
// x0, y0, x1, y1, its picture with it, so that the frame can go without the per-pixel clip test.
// The test keeps the pixels whose centres lie inside the clip; the cut is made on the pixel edges
// just outside those centres, so the rasteriser keeps the same pixels, each whole (with
// multisampling too). Quads that are not upright are left as they are.
void cut_upright_to_clip(Quad2D& q, Vec4 clip) {
  Vec2* c = q.corners;
  if (c[0].y != c[1].y || c[3].y != c[2].y || c[0].x != c[3].x || c[1].x != c[2].x) return;
  const float width = c[1].x - c[0].x, height = c[3].y - c[0].y;
  if (width == 0.0f || height == 0.0f) return;
  // Pixel i is kept when i + 0.5 >= x0 and i + 0.5 < x1.
  clip = glm::ceil(clip - Vec4(0.5f));
  auto clamp = [](float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); };
  const float left = clamp(c[0].x, clip.x, clip.z), right = clamp(c[1].x, clip.x, clip.z);
  const float top = clamp(c[0].y, clip.y, clip.w), bottom = clamp(c[3].y, clip.y, clip.w);
  if (left == c[0].x && right == c[1].x && top == c[0].y && bottom == c[3].y) return;
  const Vec2 duv = q.uv_max - q.uv_min;
  const Vec2 from((left - c[0].x) / width, (top - c[0].y) / height), to((right - c[0].x) / width, (bottom - c[0].y) / height);
  const Vec2 uv_min = q.uv_min + from * duv;
  q.uv_max = q.uv_min + to * duv;
  q.uv_min = uv_min;
  c[0] = Vec2(left, top);
  c[1] = Vec2(right, top);
  c[2] = Vec2(right, bottom);
  c[3] = Vec2(left, bottom);
}

int cell(float v) {
  if (!(v >= 0.0f)) return 0;
  return std::min(static_cast<int>(v) / QuadBatcher::kCellSize, QuadBatcher::kGridCells - 1);
}

}  // namespace

QuadBatcher::QuadBatcher() : grid_(static_cast<std::size_t>(kGridCells * kGridCells)) {}

void QuadBatcher::cells_of(const Vec4& r, int& x0, int& y0, int& x1, int& y1) const {
  x0 = cell(r.x);
  y0 = cell(r.y);
  x1 = cell(r.z);
  y1 = cell(r.w);
}

void QuadBatcher::clear() {
  needs_clip_test_ = false;
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  for (std::size_t i = 0; i < batch_count_; ++i) batch_quads_[i].clear();
  batch_count_ = 0;
  batch_textures_.clear();
  batch_filters_.clear();
  placed_.clear();
  for (std::uint32_t c : used_cells_) grid_[c].clear();
  used_cells_.clear();
}

void QuadBatcher::add(const DrawList2D& list) {
  for (const Quad2D& listed : list.quads()) {
    const TexelFilter filter = quad_filter(listed);
    Quad2D q = listed;
    if (q.texture && visible_texels_)
      if (const TexelBox* box = visible_texels_(q.texture); box && !trim_to_visible(q, *box)) continue;
    Vec4 clip(q.clip.x, q.clip.y, q.clip.x + q.clip.z, q.clip.y + q.clip.w);
    cut_upright_to_clip(q, clip);
    Vec4 bounds(std::min({q.corners[0].x, q.corners[1].x, q.corners[2].x, q.corners[3].x}),
                std::min({q.corners[0].y, q.corners[1].y, q.corners[2].y, q.corners[3].y}),
                std::max({q.corners[0].x, q.corners[1].x, q.corners[2].x, q.corners[3].x}),
                std::max({q.corners[0].y, q.corners[1].y, q.corners[2].y, q.corners[3].y}));
    if (q.color.a > 0.0f && ((bounds.x < clip.x && clip.x > 0.0f) || (bounds.y < clip.y && clip.y > 0.0f) ||
                             (bounds.z > clip.z && clip.z < viewport_.x) || (bounds.w > clip.w && clip.w < viewport_.y)))
      needs_clip_test_ = true;
    // What can be seen of it.
    bounds = Vec4(std::max(bounds.x, clip.x), std::max(bounds.y, clip.y), std::min(bounds.z, clip.z), std::min(bounds.w, clip.w));
    if (!(bounds.x < bounds.z) || !(bounds.y < bounds.w) || q.color.a <= 0.0f) continue;

    // The latest batch of its texture, if no quad of a later batch overlaps this one.
    std::size_t target = batch_count_;
    std::size_t stop = batch_count_ > kLookBack ? batch_count_ - kLookBack : 0;
    for (std::size_t i = batch_count_; i-- > stop;)
      if (batch_textures_[i] == q.texture) {
        target = i;
        break;
      }
    int x0, y0, x1, y1;
    cells_of(bounds, x0, y0, x1, y1);
    if (target < batch_count_ && target + 1 < batch_count_) {
      for (int cy = y0; cy <= y1 && target < batch_count_; ++cy)
        for (int cx = x0; cx <= x1 && target < batch_count_; ++cx)
          for (std::uint32_t p : grid_[static_cast<std::size_t>(cy * kGridCells + cx)])
            if (placed_[p].batch > target && overlaps(placed_[p].rect, bounds)) {
              target = batch_count_;  // something drawn later covers it: start anew
              break;
            }
    }
    if (target == batch_count_) {
      if (batch_quads_.size() == batch_count_) batch_quads_.emplace_back();
      batch_textures_.push_back(q.texture);
      batch_filters_.push_back(TexelFilter::nearest);
      ++batch_count_;
    }
    batch_filters_[target] = std::max(batch_filters_[target], filter);
    auto first = static_cast<std::uint32_t>(vertices_.size());
    batch_quads_[target].push_back(first);
    auto placed = static_cast<std::uint32_t>(placed_.size());
    placed_.push_back(Placed{bounds, static_cast<std::uint32_t>(target)});
    for (int cy = y0; cy <= y1; ++cy)
      for (int cx = x0; cx <= x1; ++cx) {
        auto c = static_cast<std::uint32_t>(cy * kGridCells + cx);
        if (grid_[c].empty()) used_cells_.push_back(c);
        grid_[c].push_back(placed);
      }
    std::uint32_t rgba = pack_rgba8(q.color);
    vertices_.resize(first + 4);
    Vertex2D* v = &vertices_[first];
    v[0] = Vertex2D{q.corners[0], q.uv_min, rgba, clip};
    v[1] = Vertex2D{q.corners[1], Vec2(q.uv_max.x, q.uv_min.y), rgba, clip};
    v[2] = Vertex2D{q.corners[2], q.uv_max, rgba, clip};
    v[3] = Vertex2D{q.corners[3], Vec2(q.uv_min.x, q.uv_max.y), rgba, clip};
  }
}

void QuadBatcher::finish() {
  batches_.clear();
  indices_.clear();
  for (std::size_t i = 0; i < batch_count_; ++i) {
    Batch2D b;
    b.texture = batch_textures_[i];
    b.filter = batch_filters_[i];
    b.first_index = static_cast<std::uint32_t>(indices_.size());
    for (std::uint32_t v : batch_quads_[i]) indices_.insert(indices_.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    b.index_count = static_cast<std::uint32_t>(indices_.size()) - b.first_index;
    batches_.push_back(b);
  }
}

}  // namespace kl
