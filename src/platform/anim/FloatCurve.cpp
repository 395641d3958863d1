/*
 * Finds the two keys around a time by binary search and blends their values in a straight line,
 * clamping outside the keys.
 */
#include "platform/anim/FloatCurve.hpp"

#include <algorithm>

namespace kl {

float FloatCurve::sample(float t) const {
  const std::size_t n = times.size();
  if (n == 0) return 0.0f;
  if (t <= times[0]) return values[0];
  if (t >= times[n - 1]) return values[n - 1];
  // With times 0, 1, 3 and t = 1.5, upper_bound lands on 3, so k is 1 and s becomes 0.25.
  std::size_t k = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin()) - 1;
  float span = times[k + 1] - times[k];
  float s = span > 0.0f ? (t - times[k]) / span : 0.0f;
  return values[k] + (values[k + 1] - values[k]) * s;
}

}  // namespace kl
