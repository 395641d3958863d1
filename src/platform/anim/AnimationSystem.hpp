#pragma once
// The frame's animation step: every active Animator and LegacyAnimation, in scene order, advances by
// the frame's scaled time and poses its model. A time scale of 0 holds every pose and state.
#include "platform/EngineInternal.hpp"
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.hpp"

namespace kl {

class Component;
class ComponentType;

class AnimationSystem : public EngineSystem {
 public:
  const char* name() const override { return "anim"; }
  void animate(Engine& engine, float dt) override;

 private:
  const ComponentType* animator_type_ = nullptr;
  const ComponentType* legacy_type_ = nullptr;
  std::vector<std::pair<Component*, std::weak_ptr<const void>>> batch_;
};

}  // namespace kl
