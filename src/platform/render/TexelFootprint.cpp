#include "platform/render/TexelFootprint.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "platform/render/Texture.hpp"

namespace kl {

namespace {

constexpr float kTolerance = 1e-3f;  // in texels or pixels: float noise in a layout, far below a filter's weight step

// Texels per pixel along the worse screen direction, for a patch whose two edges cover `dp1`,
// `dp2` pixels and `dt1`, `dt2` texels. A patch with no area reads anything: infinity.
float texels_per_pixel(Vec2 dp1, Vec2 dp2, Vec2 dt1, Vec2 dt2) {
  float det = dp1.x * dp2.y - dp1.y * dp2.x;
  if (std::fabs(det) < 1e-6f) return std::numeric_limits<float>::infinity();
  // The texel change per pixel step in x and in y: [dt1 dt2] times the inverse of [dp1 dp2].
  Vec2 per_x = (dt1 * dp2.y - dt2 * dp1.y) / det;
  Vec2 per_y = (dt2 * dp1.x - dt1 * dp2.x) / det;
  return std::max(glm::length(per_x), glm::length(per_y));
}

bool whole(float v) { return std::fabs(v - std::round(v)) <= kTolerance; }

// The largest stretch of a 2x2 matrix given by its columns.
float largest_singular_value(Vec2 c0, Vec2 c1) {
  float s = glm::dot(c0, c0) + glm::dot(c1, c1);
  float d = c0.x * c1.y - c0.y * c1.x;
  return std::sqrt(0.5f * (s + std::sqrt(std::max(s * s - 4.0f * d * d, 0.0f))));
}

}  // namespace

float quad_texels_per_pixel(const Quad2D& q, int texture_width, int texture_height) {
  Vec2 span = (q.uv_max - q.uv_min) * Vec2(static_cast<float>(texture_width), static_cast<float>(texture_height));
  return texels_per_pixel(q.corners[1] - q.corners[0], q.corners[3] - q.corners[0], Vec2(span.x, 0.0f), Vec2(0.0f, span.y));
}

TexelFilter quad_filter(const Quad2D& q) {
  if (!q.texture) return TexelFilter::nearest;
  const float w = static_cast<float>(q.texture->width()), h = static_cast<float>(q.texture->height());
  const Vec2* c = q.corners;
  const bool upright = c[0].y == c[1].y && c[3].y == c[2].y && c[0].x == c[3].x && c[1].x == c[2].x;
  if (upright && whole(c[0].x) && whole(c[0].y) && whole(c[2].x) && whole(c[2].y) &&
      std::fabs(std::fabs(c[1].x - c[0].x) - std::fabs(q.uv_max.x - q.uv_min.x) * w) <= kTolerance &&
      std::fabs(std::fabs(c[3].y - c[0].y) - std::fabs(q.uv_max.y - q.uv_min.y) * h) <= kTolerance &&
      whole(q.uv_min.x * w) && whole(q.uv_min.y * h))
    return TexelFilter::nearest;
  return quad_texels_per_pixel(q, q.texture->width(), q.texture->height()) <= 1.0f + kTolerance ? TexelFilter::bilinear
                                                                                                 : TexelFilter::trilinear;
}

TexelBox visible_texels(const std::uint8_t* rgba, int width, int height) {
  TexelBox box{width, height, 0, 0};
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
    int first = -1, last = -1;
    for (int x = 0; x < width; ++x)
      if (row[x * 4 + 3] != 0) {
        if (first < 0) first = x;
        last = x;
      }
    if (first < 0) continue;
    box.x0 = std::min(box.x0, first);
    box.x1 = std::max(box.x1, last + 1);
    box.y0 = std::min(box.y0, y);
    box.y1 = y + 1;
  }
  if (box.empty()) return TexelBox{};
  return box;
}

bool trim_to_visible(Quad2D& q, const TexelBox& box) {
  if (!q.texture) return true;
  const Vec2* c = q.corners;
  const Vec2 across = c[1] - c[0], down = c[3] - c[0];
  if (glm::length((c[0] + c[2]) - (c[1] + c[3])) > kTolerance) return true;  // not a parallelogram
  const int w = q.texture->width(), h = q.texture->height();
  if (box.empty()) return false;
  const float ratio = quad_texels_per_pixel(q, w, h);
  if (!std::isfinite(ratio)) return true;
  // Bilinear reaches one texel out; a mip level of 2^k texels, box-filtered from the ones above, up
  // to twice its own width.
  const float margin = 1.0f + (ratio > 1.0f + kTolerance ? 4.0f * ratio : 0.0f);
  // The quad's parameters s, t in 0..1 where the margin-grown box begins and ends.
  auto span = [](float lo, float hi, float uv0, float uv1, float size, float& a, float& b) {
    float d = (uv1 - uv0) * size;
    if (std::fabs(d) < 1e-9f) return false;
    a = (lo - uv0 * size) / d;
    b = (hi - uv0 * size) / d;
    if (a > b) std::swap(a, b);
    a = std::max(a, 0.0f);
    b = std::min(b, 1.0f);
    return true;
  };
  float s0, s1, t0, t1;
  if (!span(static_cast<float>(box.x0) - margin, static_cast<float>(box.x1) + margin, q.uv_min.x, q.uv_max.x,
            static_cast<float>(w), s0, s1) ||
      !span(static_cast<float>(box.y0) - margin, static_cast<float>(box.y1) + margin, q.uv_min.y, q.uv_max.y,
            static_cast<float>(h), t0, t1))
    return true;
  if (!(s0 < s1) || !(t0 < t1)) return false;
  if (s0 == 0.0f && s1 == 1.0f && t0 == 0.0f && t1 == 1.0f) return true;
  const Vec2 origin = c[0], uv0 = q.uv_min, duv = q.uv_max - q.uv_min;
  q.corners[0] = origin + s0 * across + t0 * down;
  q.corners[1] = origin + s1 * across + t0 * down;
  q.corners[2] = origin + s1 * across + t1 * down;
  q.corners[3] = origin + s0 * across + t1 * down;
  q.uv_min = uv0 + Vec2(s0, t0) * duv;
  q.uv_max = uv0 + Vec2(s1, t1) * duv;
  return true;
}

void order_triangles_for_filter(const MeshData& mesh, const Mat4& clip_from_mesh, Vec2 viewport, Vec2 texels,
                                TriangleOrder& out) {
  const std::size_t count = mesh.indices.size() / 3;
  std::vector<float> depth(count);
  std::vector<bool> sharp(count);
  const Vec2 half = 0.5f * viewport;
  for (std::size_t t = 0; t < count; ++t) {
    Vec2 screen[3], texel[3];
    float z = 0.0f, w_min = std::numeric_limits<float>::infinity(), w_max = 0.0f;
    bool in_front = true;
    for (int k = 0; k < 3; ++k) {
      const Vertex& v = mesh.vertices[mesh.indices[t * 3 + static_cast<std::size_t>(k)]];
      Vec4 c = clip_from_mesh * Vec4(v.position, 1.0f);
      if (!(c.w > 1e-6f)) in_front = false;
      float w = std::max(c.w, 1e-6f);
      screen[k] = Vec2(c.x, c.y) / w * half;
      texel[k] = v.uv * texels;
      z += c.z / w;
      w_min = std::min(w_min, w);
      w_max = std::max(w_max, w);
    }
    depth[t] = z / 3.0f;
    // In perspective the scale changes across the triangle: judge it at its far end.
    float ratio = texels_per_pixel(screen[1] - screen[0], screen[2] - screen[0], texel[1] - texel[0], texel[2] - texel[0]);
    sharp[t] = in_front && ratio * (w_max / w_min) <= 1.0f;
  }
  std::vector<std::uint32_t> order(count);
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    if (sharp[a] != sharp[b]) return static_cast<bool>(sharp[a]);
    return depth[a] < depth[b];
  });
  out.indices.clear();
  out.indices.reserve(count * 3);
  out.sharp_count = 0;
  for (std::uint32_t t : order) {
    for (std::size_t k = 0; k < 3; ++k) out.indices.push_back(mesh.indices[t * 3 + k]);
    if (sharp[t]) out.sharp_count += 3;
  }
}

void order_moving_triangles_for_filter(const MeshData& mesh, const Mat4& clip_from_mesh, Vec2 viewport, Vec2 texels,
                                       TriangleOrder& out) {
  out.indices.clear();
  out.sharp_count = 0;
  // Pixels per mesh unit in the screen's plane: the smaller stretch of the projection's x and y
  // rows, at the farthest vertex when in perspective.
  Vec3 row_x(clip_from_mesh[0][0], clip_from_mesh[1][0], clip_from_mesh[2][0]);
  Vec3 row_y(clip_from_mesh[0][1], clip_from_mesh[1][1], clip_from_mesh[2][1]);
  row_x *= 0.5f * viewport.x;
  row_y *= 0.5f * viewport.y;
  float xx = glm::dot(row_x, row_x), yy = glm::dot(row_y, row_y), xy = glm::dot(row_x, row_y);
  float mean = 0.5f * (xx + yy), spread = std::sqrt(std::max(0.25f * (xx - yy) * (xx - yy) + xy * xy, 0.0f));
  float w_max = 0.0f;
  for (const Vertex& v : mesh.vertices) w_max = std::max(w_max, (clip_from_mesh * Vec4(v.position, 1.0f)).w);
  float pixels_per_unit = w_max > 1e-6f ? std::sqrt(std::max(mean - spread, 0.0f)) / w_max : 0.0f;
  std::vector<std::uint32_t> rest;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vertex& a = mesh.vertices[mesh.indices[i]];
    const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
    const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
    bool sharp = false;
    Vec3 e1 = b.position - a.position, e2 = c.position - a.position;
    float l1 = glm::length(e1);
    Vec3 u = l1 > 1e-9f ? e1 / l1 : Vec3(0.0f);
    Vec3 across = e2 - glm::dot(e2, u) * u;
    float l2 = glm::length(across);
    if (pixels_per_unit > 0.0f && l1 > 1e-9f && l2 > 1e-9f) {
      // The triangle in its own plane: (l1, 0) and (e2.u, l2); texels per unit of surface.
      Vec2 per_u = (b.uv - a.uv) * texels / l1;
      Vec2 per_v = ((c.uv - a.uv) * texels - per_u * glm::dot(e2, u)) / l2;
      // Turned 60 degrees from face-on, a surface shows half its size across the turn.
      sharp = largest_singular_value(per_u, per_v) / pixels_per_unit <= 0.5f;
    }
    std::vector<std::uint32_t>& to = sharp ? out.indices : rest;
    to.insert(to.end(), {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});
  }
  out.sharp_count = static_cast<std::uint32_t>(out.indices.size());
  out.indices.insert(out.indices.end(), rest.begin(), rest.end());
}

bool mesh_needs_mips(const MeshData& mesh, const Mat4& clip_from_mesh, Vec2 viewport, Vec2 texels) {
  TriangleOrder order;
  order_moving_triangles_for_filter(mesh, clip_from_mesh, viewport, texels, order);
  return order.sharp_count < order.indices.size();
}

}  // namespace kl
