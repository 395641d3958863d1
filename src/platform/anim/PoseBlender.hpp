#pragma once
// Mixes the poses of several playing clips by weight on top of a pose below them (the rest pose for
// the first layer, the layers below for the others). Properties a clip does not animate keep the
// value below for that clip's share.
#include <cstdint>
#include <vector>

#include "platform/anim/BoundClip.hpp"
#include "platform/anim/JointPose.hpp"

namespace kl {

class PoseBlender {
 public:
  // Starts a mix over `below` (one entry per model node).
  void begin(const std::vector<JointPose>& below);
  // Adds a clip sampled at `clip_time` seconds. `pin_root_xz`: the root joint keeps the horizontal
  // place it has at the clip's start (root motion moves the object instead).
  void add(const BoundClip& clip, float clip_time, float weight, bool pin_root_xz);
  // Adds a share that animates nothing (an empty state).
  void add_nothing(float weight) { total_ += weight; }
  // Writes the mix into `out`: each node moves from `below` toward the mix by `layer_weight`, only
  // where `mask` (one flag per node, null for all) allows.
  void finish(float layer_weight, const std::vector<std::uint8_t>* mask, std::vector<JointPose>& out) const;

 private:
  // What the clips added for one node: weighted sums and their weights.
  struct Sum {
    Vec3 t{0.0f}, s{0.0f};
    Vec4 r{0.0f};
    float wt = 0.0f, wr = 0.0f, ws = 0.0f;
  };
  const std::vector<JointPose>* below_ = nullptr;
  std::vector<Sum> sums_;
  float total_ = 0.0f;
};

}  // namespace kl
