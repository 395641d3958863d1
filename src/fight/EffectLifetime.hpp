#pragma once
// A spawned effect that removes itself after it has played (hit sparks, block flashes).
#include "platform/core.hpp"

namespace kl {

class EffectLifetime : public Component {
 public:
  static constexpr const char* kTypeName = "EffectLifetime";
  static void reflect(TypeBuilder<EffectLifetime>& t) { t.field("seconds", &EffectLifetime::seconds); }

  float seconds = 0.3f;

  void on_start() override;
};

}  // namespace kl
