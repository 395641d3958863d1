#pragma once
// A clip matched to the nodes of one model: each track knows the node slot it moves. Clips of the
// model's own file match by node; clips of a clip library match by node name, and their translations
// move a joint by as much as they move it away from the library's rest pose, so one library plays on
// heroes of different builds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.hpp"
#include "platform/core/Math.hpp"

namespace kl {

struct BoundTrack {
  int slot = -1;                  // node index in the model that plays the clip
  const NodeTrack* track = nullptr;
  Vec3 translation_offset{0.0f};  // added to sampled translations
  // Where the last samples of translation, rotation and scale were found (a search hint only).
  mutable std::size_t key_hint[3] = {0, 0, 0};
};

struct BoundClip {
  std::shared_ptr<const AnimationClip> clip;
  std::vector<BoundTrack> tracks;
  int root_track = -1;     // the track of the model's root joint, -1 if the clip does not move it
  Vec3 root_start{0.0f};   // the root joint's translation at time 0

  const std::string& name() const { return clip->name; }
  float length() const { return clip->length; }
  // The root joint's translation at clip time `t` (clamped into the clip).
  Vec3 root_translation(float t) const;
};

}  // namespace kl
