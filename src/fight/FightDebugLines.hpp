#pragma once
// Hands a line to the window's debug view (drawn while the debug lines are shown; nothing headless).
#include "platform/core/Math.hpp"

namespace kl {

class Engine;

class FightDebugLines {
 public:
  static void line(Engine& engine, Vec3 from, Vec3 to, Vec4 color);
};

}  // namespace kl
