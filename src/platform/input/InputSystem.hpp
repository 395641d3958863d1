#pragma once
// The input service's part of the frame: right after input it advances the named axes and buttons
// (from assets/input.json, read on the first frame) and the on-screen touch buttons and joysticks,
// so that every later step of the frame sees this frame's values.
#include "platform/EngineInternal.hpp"
#include <string>

#include "platform/core/EngineSystem.hpp"
#include "platform/input/InputBindings.hpp"

namespace kl {

class InputSystem : public EngineSystem {
 public:
  static constexpr const char* kBindingsFile = "assets/input.json";
  const char* name() const override { return "input"; }
  InputBindings& bindings() { return bindings_; }
  void after_input(Engine& engine) override;
  // Reads assets/input.json (a project without it has no named input). The game calls it at start,
  // so that a bad file is refused like any other data file; else the first frame reads it.
  Status load_bindings(Engine& engine);

 private:
  InputBindings bindings_;
  bool tried_loading_ = false;
};

// Registers the touch button and joystick and adds the input service's frame work.
void install_input(Engine& engine, bool headless);

}  // namespace kl
