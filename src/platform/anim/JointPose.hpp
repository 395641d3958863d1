#pragma once
// The local placement of one model node: what clips write and poses blend.
#include "platform/core/Math.hpp"

namespace kl {

struct JointPose {
  Vec3 translation{0.0f};
  Quat rotation = quat_identity();
  Vec3 scale{1.0f};
};

}  // namespace kl
