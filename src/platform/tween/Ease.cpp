/*
 * Turns linear progress into eased progress with a pure function. Input outside 0..1 is pinned to
 * the ends first, so the curves only handle values in between.
 */
#include "platform/tween/Ease.hpp"

#include <cmath>

namespace kl {

float ease(Ease curve, float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (curve) {
    case Ease::linear:
      return t;
    case Ease::in_quad:
      return t * t;
    case Ease::out_quad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::in_out_quad:
      // Both halves give 0.5 at t = 0.5, so the curve has no jump.
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::out_cubic: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::in_out_sine:
      return 0.5f - 0.5f * std::cos(t * 3.14159265358979f);
    case Ease::out_back: {
      // About 10% past the target at two thirds of the way, then back.
      constexpr float c1 = 1.70158f;
      constexpr float c3 = c1 + 1.0f;
      float u = t - 1.0f;
      // With u = -1 the terms cancel to 0; the peak, about 1.10, lies near t = 0.58.
      return 1.0f + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

}  // namespace kl
