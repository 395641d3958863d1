/*
 * Samples where a clip puts the model's root joint, or gives root_start without translation keys
 * to sample.
 */
#include "platform/anim/BoundClip.hpp"

namespace kl {

Vec3 BoundClip::root_translation(float t) const {
  if (root_track < 0) return root_start;
  const BoundTrack& bt = tracks[static_cast<std::size_t>(root_track)];
  if (bt.track->translation.empty()) return root_start;
  return bt.track->translation.sample(t) + bt.translation_offset;
}

}  // namespace kl
