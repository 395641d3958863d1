/*
 * Looks a curve up by name; among duplicates the first wins.
 */
#include "platform/anim/AnimationClip.hpp"

namespace kl {

const FloatCurve* AnimationClip::curve(std::string_view curve_name) const {
  for (const FloatCurve& c : curves)
    if (c.name == curve_name) return &c;
  return nullptr;
}

}  // namespace kl
