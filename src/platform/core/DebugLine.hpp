#pragma once
// A line of the debug overlay in world space (probe rays, collider outlines), shared by the services
// that make them and the renderer that draws them.
#include "platform/core/Math.hpp"

namespace kl {

struct DebugLine {
  Vec3 from{0.0f};
  Vec3 to{0.0f};
  Vec4 color{0.0f, 1.0f, 0.0f, 1.0f};
};

}  // namespace kl
