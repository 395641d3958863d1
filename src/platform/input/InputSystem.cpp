/*
 * Runs the input service's step of each frame: named bindings first, then the touch controls of
 * the current scene. after_input loads the bindings itself if load_bindings was not called before.
 */
#include "platform/input/InputSystem.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/FileSystem.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/TouchButton.hpp"
#include "platform/input/TouchJoystick.hpp"

namespace kl {

void InputSystem::after_input(Engine& engine) {
  if (!tried_loading_) {
    Status s = load_bindings(engine);
    if (!s) engine.log().error("input: named axes and buttons are not available: " + s.message());
  }
  bindings_.update(engine.input(), engine.time().unscaled_delta_time);
  Scene* scene = engine.scene();
  if (!scene) return;
  for (TouchControl* control : scene->components_of<TouchControl>()) {
    if (control->is_active_and_enabled())
      control->update(engine.input(), engine.time().unscaled_time, engine.screen_width(), engine.screen_height());
  }
}

Status InputSystem::load_bindings(Engine& engine) {
  // Set before the work, so a file that fails to load is not read and logged again every frame.
  tried_loading_ = true;
  // Set before the missing-file return, since lookups in a project without the file log through
  // it.
  bindings_.set_log(&engine.log());
  // A project without the file has no named input; asking for a name then says so.
  if (engine.files().kind(engine.assets().absolute(kBindingsFile)) == PathKind::missing) return {};
  auto doc = engine.assets().load_json(kBindingsFile);
  return doc ? bindings_.load(**doc, kBindingsFile) : Status(doc.error());
}

void install_input(Engine& engine, bool headless) {
  (void)headless;
  engine.registry().add<TouchButton>();
  engine.registry().add<TouchJoystick>();
  // InputBindings::of finds the bindings through this system; before it is added, callers get the
  // empty set.
  engine.add_system(std::make_unique<InputSystem>());
}

}  // namespace kl
