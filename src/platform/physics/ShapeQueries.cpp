#include "platform/physics/ShapeQueries.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kl {

namespace {

constexpr float kTiny = 1e-6f;

float clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

// A box's frame: world point to box-local coordinates and back. Always inlined: a vector handed
// back from a call comes in two registers and stalled on being put together again.
[[gnu::always_inline]] inline Vec3 to_box(const WorldShape& box, Vec3 p) {
  Vec3 d = p - box.center;
  return Vec3(glm::dot(d, box.axis[0]), glm::dot(d, box.axis[1]), glm::dot(d, box.axis[2]));
}
[[gnu::always_inline]] inline Vec3 box_dir_to_world(const WorldShape& box, Vec3 v) { return box.axis[0] * v.x + box.axis[1] * v.y + box.axis[2] * v.z; }
[[gnu::always_inline]] inline Vec3 box_point_to_world(const WorldShape& box, Vec3 p) { return box.center + box_dir_to_world(box, p); }
[[gnu::always_inline]] inline Vec3 clamp_to_box(Vec3 p, Vec3 h) { return glm::clamp(p, -h, h); }

// A direction to separate two shapes whose closest points coincide: across the line between their
// centres, else straight up.
Vec3 fallback_normal(Vec3 from, Vec3 to) {
  Vec3 d = to - from;
  d.y = 0.0f;
  float len = glm::length(d);
  if (len > kTiny) return d / len;
  return Vec3(0.0f, 1.0f, 0.0f);
}

ShapeContact rounded_vs_rounded(const WorldShape& s, const WorldShape& o) {
  Vec3 on_s, on_o;
  closest_points_of_segments(s.a, s.b, o.a, o.b, on_s, on_o);
  Vec3 d = on_s - on_o;
  float dist = glm::length(d);
  ShapeContact c;
  c.normal = dist > kTiny ? d / dist : fallback_normal(o.center, s.center);
  c.depth = s.radius + o.radius - dist;
  c.point = on_o + c.normal * (o.radius - c.depth * 0.5f);
  return c;
}

// Does the segment [p0, p1] (box-local) touch the box of half size h?
bool segment_touches_box(Vec3 p0, Vec3 p1, Vec3 h) {
  Vec3 d = p1 - p0;
  float t_in = 0.0f, t_out = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < kTiny) {
      if (p0[i] < -h[i] || p0[i] > h[i]) return false;
      continue;
    }
    float inv = 1.0f / d[i];
    float t0 = (-h[i] - p0[i]) * inv;
    float t1 = (h[i] - p0[i]) * inv;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > t_in) t_in = t0;
    if (t1 < t_out) t_out = t1;
    if (t_in > t_out) return false;
  }
  return true;
}

// Separating-axis test of a box-local segment [p0, p1] against the box: the axis of least overlap.
// The Minkowski sum of a box and a segment has the box's faces and the faces spanned by a box edge
// and the segment, so these six axes are all the candidates.
void segment_box_least_overlap(Vec3 p0, Vec3 p1, Vec3 h, float& overlap, Vec3& axis) {
  Vec3 mid = (p0 + p1) * 0.5f;
  Vec3 hd = (p1 - p0) * 0.5f;
  overlap = std::numeric_limits<float>::max();
  axis = Vec3(0.0f, 1.0f, 0.0f);
  const Vec3 unit[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
  for (int k = 0; k < 6; ++k) {
    Vec3 l = unit[k % 3];
    if (k >= 3) {
      l = glm::cross(hd, unit[k - 3]);
      float len = glm::length(l);
      if (len < kTiny) continue;
      l /= len;
    }
    float rb = h.x * std::fabs(l.x) + h.y * std::fabs(l.y) + h.z * std::fabs(l.z);
    float rs = std::fabs(glm::dot(hd, l));
    float dist = glm::dot(mid, l);
    float o = rb + rs - std::fabs(dist);
    if (o < overlap) {
      overlap = o;
      axis = dist >= 0.0f ? l : -l;
    }
  }
}

// Where along the box-local segment [p0, p1] (0 to 1) it comes closest to the box of half size h.
// The squared gap is a sum of one quadratic per axis that is outside its slab, so it is quadratic
// between the (at most six) places where the segment crosses a slab face: minimise on each piece.
// Among equally close places the one nearest p0 wins.
float closest_segment_parameter_to_box(Vec3 p0, Vec3 p1, Vec3 h) {
  Vec3 d = p1 - p0;
  float cuts[8];
  int n = 0;
  cuts[n++] = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < kTiny) continue;
    for (float face : {-h[i], h[i]}) {
      float t = (face - p0[i]) / d[i];
      if (t > 0.0f && t < 1.0f) cuts[n++] = t;
    }
  }
  cuts[n++] = 1.0f;
  // A handful of values: insertion sort, moving each into place (pairwise swaps were made into
  // overlapping two-float loads and stores, which stalled on one another).
  for (int i = 1; i < n; ++i) {
    const float v = cuts[i];
    int j = i;
    for (; j > 0 && v < cuts[j - 1]; --j) cuts[j] = cuts[j - 1];
    cuts[j] = v;
  }
  float best_t = 0.0f, best_gap = std::numeric_limits<float>::max();
  for (int k = 0; k + 1 < n; ++k) {
    float lo = cuts[k], hi = cuts[k + 1];
    float mid = (lo + hi) * 0.5f;
    // On this piece each axis is below, inside or above its slab: gap_i(t) = d_i t + c_i or 0.
    float a = 0.0f, b = 0.0f;
    Vec3 cst(0.0f);
    bool out[3] = {false, false, false};
    for (int i = 0; i < 3; ++i) {
      float x = p0[i] + d[i] * mid;
      if (x > h[i]) cst[i] = p0[i] - h[i];
      else if (x < -h[i]) cst[i] = p0[i] + h[i];
      else continue;
      out[i] = true;
      a += d[i] * d[i];
      b += d[i] * cst[i];
    }
    float t = a > 0.0f ? std::clamp(-b / a, lo, hi) : lo;
    float gap = 0.0f;
    for (int i = 0; i < 3; ++i)
      if (out[i]) {
        float g = d[i] * t + cst[i];
        gap += g * g;
      }
    if (gap < best_gap) {
      best_gap = gap;
      best_t = t;
    }
  }
  return best_t;
}

// A sphere or capsule `s` against a box `box`; the normal points from the box toward `s`.
ShapeContact rounded_vs_box(const WorldShape& s, const WorldShape& box) {
  Vec3 p0 = to_box(box, s.a);
  Vec3 p1 = to_box(box, s.b);
  Vec3 h = box.half;
  ShapeContact c;
  if (!segment_touches_box(p0, p1, h)) {
    float t = closest_segment_parameter_to_box(p0, p1, h);
    Vec3 p = p0 + (p1 - p0) * t;
    Vec3 q = clamp_to_box(p, h);
    Vec3 e = p - q;
    float dist = glm::length(e);
    if (dist > kTiny) {
      c.normal = box_dir_to_world(box, e / dist);
      c.depth = s.radius - dist;
      c.point = box_point_to_world(box, q);
      int outside = 0;
      for (int i = 0; i < 3; ++i) outside += (p[i] > h[i] || p[i] < -h[i]) ? 1 : 0;
      c.on_edge = outside >= 2;
      return c;
    }
  }
  float overlap;
  Vec3 axis;
  segment_box_least_overlap(p0, p1, h, overlap, axis);
  c.normal = box_dir_to_world(box, axis);
  c.depth = overlap + s.radius;
  c.point = box_point_to_world(box, clamp_to_box((p0 + p1) * 0.5f, h));
  return c;
}

Vec3 clamp_world_point_to_box(const WorldShape& box, Vec3 p) {
  return box_point_to_world(box, clamp_to_box(to_box(box, p), box.half));
}

ShapeContact box_vs_box(const WorldShape& s, const WorldShape& o) {
  Vec3 between = s.center - o.center;
  ShapeContact c;
  float best = std::numeric_limits<float>::max();
  Vec3 best_axis(0.0f, 1.0f, 0.0f);
  auto try_axis = [&](Vec3 l, float bias) {
    float ra = 0.0f, rb = 0.0f;
    for (int i = 0; i < 3; ++i) {
      ra += s.half[i] * std::fabs(glm::dot(s.axis[i], l));
      rb += o.half[i] * std::fabs(glm::dot(o.axis[i], l));
    }
    float dist = glm::dot(between, l);
    float overlap = ra + rb - std::fabs(dist);
    if (overlap + bias < best) {
      best = overlap + bias;
      c.depth = overlap;
      best_axis = dist >= 0.0f ? l : -l;
    }
  };
  for (int i = 0; i < 3; ++i) try_axis(s.axis[i], 0.0f);
  for (int i = 0; i < 3; ++i) try_axis(o.axis[i], 0.0f);
  // Edge axes only win by a clear margin, so resting boxes keep their face normals.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      Vec3 l = glm::cross(s.axis[i], o.axis[j]);
      float len = glm::length(l);
      if (len < 1e-4f) continue;
      try_axis(l / len, 1e-4f);
    }
  c.normal = best_axis;
  c.point = (clamp_world_point_to_box(s, o.center) + clamp_world_point_to_box(o, s.center)) * 0.5f;
  return c;
}

std::optional<float> ray_sphere_entry(Vec3 origin, Vec3 dir, Vec3 center, float r) {
  Vec3 m = origin - center;
  float b = glm::dot(m, dir);
  float c = glm::dot(m, m) - r * r;
  if (c > 0.0f && b > 0.0f) return std::nullopt;
  float disc = b * b - c;
  if (disc < 0.0f) return std::nullopt;
  float t = -b - std::sqrt(disc);
  if (t < 0.0f) return std::nullopt;  // started inside
  return t;
}

std::optional<RayShapeHit> ray_rounded(const WorldShape& s, Vec3 origin, Vec3 dir, float max_distance) {
  float best = std::numeric_limits<float>::max();
  if (auto t = ray_sphere_entry(origin, dir, s.a, s.radius)) best = std::min(best, *t);
  Vec3 axis = s.b - s.a;
  float len = glm::length(axis);
  if (len > kTiny) {
    if (auto t = ray_sphere_entry(origin, dir, s.b, s.radius)) best = std::min(best, *t);
    // The side of the cylinder between the two end spheres.
    Vec3 u = axis / len;
    Vec3 m = origin - s.a;
    Vec3 mp = m - u * glm::dot(m, u);
    Vec3 dp = dir - u * glm::dot(dir, u);
    float qa = glm::dot(dp, dp);
    if (qa > kTiny * kTiny) {
      float qb = glm::dot(mp, dp);
      float qc = glm::dot(mp, mp) - s.radius * s.radius;
      float disc = qb * qb - qa * qc;
      if (disc >= 0.0f) {
        float t = (-qb - std::sqrt(disc)) / qa;
        if (t >= 0.0f) {
          float along = glm::dot(m + dir * t, u);
          if (along >= 0.0f && along <= len) best = std::min(best, t);
        }
      }
    }
  }
  if (!(best <= max_distance)) return std::nullopt;
  Vec3 p = origin + dir * best;
  Vec3 on_axis, unused;
  closest_points_of_segments(p, p, s.a, s.b, unused, on_axis);
  Vec3 n = p - on_axis;
  float nl = glm::length(n);
  return RayShapeHit{best, nl > kTiny ? n / nl : -dir};
}

std::optional<RayShapeHit> ray_box(const WorldShape& box, Vec3 origin, Vec3 dir, float max_distance) {
  Vec3 o = to_box(box, origin);
  Vec3 d(glm::dot(dir, box.axis[0]), glm::dot(dir, box.axis[1]), glm::dot(dir, box.axis[2]));
  Vec3 h = box.half;
  float t_in = 0.0f, t_out = max_distance;
  int entry_axis = -1;
  float entry_sign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < kTiny) {
      if (o[i] < -h[i] || o[i] > h[i]) return std::nullopt;
      continue;
    }
    float inv = 1.0f / d[i];
    float t0 = (-h[i] - o[i]) * inv;
    float t1 = (h[i] - o[i]) * inv;
    float sign = -1.0f;  // entering through the -h face
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1.0f;
    }
    if (t0 > t_in) {
      t_in = t0;
      entry_axis = i;
      entry_sign = sign;
    }
    if (t1 < t_out) t_out = t1;
    if (t_in > t_out) return std::nullopt;
  }
  if (entry_axis < 0) return std::nullopt;  // started inside
  return RayShapeHit{t_in, box.axis[entry_axis] * entry_sign};
}

}  // namespace

void closest_points_of_segments(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& on_first, Vec3& on_second) {
  Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0.0f, t = 0.0f;
  const float eps = 1e-12f;
  if (a <= eps && e <= eps) {
    s = t = 0.0f;
  } else if (a <= eps) {
    t = clamp01(f / e);
  } else {
    float c = glm::dot(d1, r);
    if (e <= eps) {
      s = clamp01(-c / a);
    } else {
      float b = glm::dot(d1, d2);
      float denom = a * e - b * b;
      // Parallel segments: any point of the shared stretch is closest; take the middle of it.
      if (denom > 1e-6f * a * e) {
        s = clamp01((b * f - c * e) / denom);
      } else {
        float s0 = clamp01(-c / a), s1 = clamp01((b - c) / a);
        s = (s0 + s1) * 0.5f;
      }
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = clamp01(-c / a);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = clamp01((b - c) / a);
      }
    }
  }
  on_first = p1 + d1 * s;
  on_second = p2 + d2 * t;
}

ShapeContact shape_contact(const WorldShape& first, const WorldShape& second) {
  if (first.is_rounded() && second.is_rounded()) return rounded_vs_rounded(first, second);
  if (first.is_rounded()) return rounded_vs_box(first, second);
  if (second.is_rounded()) {
    ShapeContact c = rounded_vs_box(second, first);
    c.normal = -c.normal;
    return c;
  }
  return box_vs_box(first, second);
}

bool shape_contains(const WorldShape& shape, Vec3 point) {
  if (shape.kind == WorldShape::Kind::box) {
    Vec3 p = to_box(shape, point);
    return std::fabs(p.x) <= shape.half.x && std::fabs(p.y) <= shape.half.y && std::fabs(p.z) <= shape.half.z;
  }
  Vec3 on_axis, unused;
  closest_points_of_segments(point, point, shape.a, shape.b, unused, on_axis);
  Vec3 d = point - on_axis;
  return glm::dot(d, d) <= shape.radius * shape.radius;
}

std::optional<RayShapeHit> ray_shape(const WorldShape& shape, Vec3 origin, Vec3 direction, float max_distance) {
  if (shape_contains(shape, origin)) return std::nullopt;
  if (shape.kind == WorldShape::Kind::box) return ray_box(shape, origin, direction, max_distance);
  return ray_rounded(shape, origin, direction, max_distance);
}

}  // namespace kl
