#include "platform/render/QuadBatcher.hpp"

#include <algorithm>
#include <cmath>

namespace kl {

std::uint32_t pack_rgba8(Vec4 c) {
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

namespace {

bool overlaps(const Vec4& a, const Vec4& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

}  // namespace

void QuadBatcher::clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  for (std::size_t i = 0; i < open_count_; ++i) {
    open_[i].quads.clear();
    open_[i].rects.clear();
  }
  open_count_ = 0;
}

void QuadBatcher::add(const DrawList2D& list) {
  for (const Quad2D& q : list.quads()) {
    Vec4 clip(q.clip.x, q.clip.y, q.clip.x + q.clip.z, q.clip.y + q.clip.w);
    Vec4 bounds(std::min({q.corners[0].x, q.corners[1].x, q.corners[2].x, q.corners[3].x}),
                std::min({q.corners[0].y, q.corners[1].y, q.corners[2].y, q.corners[3].y}),
                std::max({q.corners[0].x, q.corners[1].x, q.corners[2].x, q.corners[3].x}),
                std::max({q.corners[0].y, q.corners[1].y, q.corners[2].y, q.corners[3].y}));
    // What can be seen of it.
    bounds = Vec4(std::max(bounds.x, clip.x), std::max(bounds.y, clip.y), std::min(bounds.z, clip.z), std::min(bounds.w, clip.w));
    if (bounds.x >= bounds.z || bounds.y >= bounds.w || q.color.a <= 0.0f) continue;

    // The batch it joins: the latest one of its texture with nothing overlapping it drawn since.
    std::size_t target = open_count_;
    std::size_t stop = open_count_ > kLookBack ? open_count_ - kLookBack : 0;
    for (std::size_t i = open_count_; i-- > stop;) {
      if (open_[i].texture == q.texture) {
        target = i;
        break;
      }
      if (overlaps(open_[i].bounds, bounds) &&
          std::any_of(open_[i].rects.begin(), open_[i].rects.end(), [&](const Vec4& r) { return overlaps(r, bounds); }))
        break;
    }
    if (target == open_count_) {
      if (open_.size() == open_count_) open_.push_back(Open{});
      Open& fresh = open_[open_count_++];
      fresh.texture = q.texture;
      fresh.bounds = bounds;
      fresh.quads.clear();
      fresh.rects.clear();
    } else {
      Vec4& b = open_[target].bounds;
      b = Vec4(std::min(b.x, bounds.x), std::min(b.y, bounds.y), std::max(b.z, bounds.z), std::max(b.w, bounds.w));
    }
    auto first = static_cast<std::uint32_t>(vertices_.size());
    open_[target].quads.push_back(first);
    open_[target].rects.push_back(bounds);
    std::uint32_t rgba = pack_rgba8(q.color);
    const Vec2 uvs[4] = {q.uv_min, Vec2(q.uv_max.x, q.uv_min.y), q.uv_max, Vec2(q.uv_min.x, q.uv_max.y)};
    for (int k = 0; k < 4; ++k) vertices_.push_back(Vertex2D{q.corners[k], uvs[k], rgba, clip});
  }
}

void QuadBatcher::finish() {
  batches_.clear();
  indices_.clear();
  for (std::size_t i = 0; i < open_count_; ++i) {
    Batch2D b;
    b.texture = open_[i].texture;
    b.first_index = static_cast<std::uint32_t>(indices_.size());
    for (std::uint32_t v : open_[i].quads) indices_.insert(indices_.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    b.index_count = static_cast<std::uint32_t>(indices_.size()) - b.first_index;
    batches_.push_back(b);
  }
}

}  // namespace kl
