#pragma once
// Keyframes of one animated property (a translation, a rotation or a scale) and their sampling with
// the interpolation the file asked for.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/core/Math.hpp"

namespace kl {

enum class Interpolation { step, linear, cubic_spline };

template <class T>
struct KeyTrack {
  Interpolation interpolation = Interpolation::linear;
  std::vector<float> times;  // seconds, increasing
  std::vector<T> values;     // one per key; cubic spline: three per key (in-tangent, value, out-tangent)

  bool empty() const { return times.empty(); }
  // The value at `t` seconds; before the first key the first value, after the last the last.
  T sample(float t) const {
    std::size_t hint = 0;
    return sample(t, hint);
  }
  // The same, looking first at key `hint` and the one after it (where the last sample of a clip
  // that plays forward was), then searching; `hint` becomes the key used.
  T sample(float t, std::size_t& hint) const;
  // The value of key k.
  T key_value(std::size_t k) const { return interpolation == Interpolation::cubic_spline ? values[3 * k + 1] : values[k]; }
};

namespace keytrack_detail {
inline Vec3 mix_linear(const Vec3& a, const Vec3& b, float s) { return a + (b - a) * s; }
inline Quat mix_linear(const Quat& a, const Quat& b, float s) { return glm::slerp(a, b, s); }
inline Vec3 finish(const Vec3& v) { return v; }
inline Quat finish(const Quat& q) { return glm::normalize(q); }
}  // namespace keytrack_detail

template <class T>
T KeyTrack<T>::sample(float t, std::size_t& hint) const {
  const std::size_t n = times.size();
  if (n == 0) return T();
  if (n == 1 || t <= times[0]) return key_value(0);
  if (t >= times[n - 1]) return key_value(n - 1);
  // The key k with times[k] <= t < times[k + 1]: only one k passes that test.
  auto holds = [&](std::size_t k) { return k + 1 < n && times[k] <= t && t < times[k + 1]; };
  std::size_t k = hint;
  if (!holds(k) && !holds(++k))
    k = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin()) - 1;
  hint = k;
  const float t0 = times[k];
  const float span = times[k + 1] - t0;
  const float s = span > 0.0f ? (t - t0) / span : 0.0f;
  switch (interpolation) {
    case Interpolation::step:
      return values[k];
    case Interpolation::linear:
      return keytrack_detail::mix_linear(values[k], values[k + 1], s);
    case Interpolation::cubic_spline: {
      // Hermite spline between value k (with its out-tangent) and value k+1 (with its in-tangent).
      const float s2 = s * s, s3 = s2 * s;
      const T& v0 = values[3 * k + 1];
      const T& b0 = values[3 * k + 2];
      const T& a1 = values[3 * (k + 1)];
      const T& v1 = values[3 * (k + 1) + 1];
      T r = v0 * (2 * s3 - 3 * s2 + 1) + b0 * (span * (s3 - 2 * s2 + s)) + v1 * (-2 * s3 + 3 * s2) +
            a1 * (span * (s3 - s2));
      return keytrack_detail::finish(r);
    }
  }
  return key_value(k);
}

}  // namespace kl
