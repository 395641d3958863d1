/*
 * Turns the object by -15 times the "Mouse X" reading, unscaled by frame time: a reading of 2
 * gives -30 about y.
 */
#include "showcase/RotateObject.hpp"

#include "platform/core.hpp"
#include "platform/input.hpp"

namespace kl {

void RotateObject::on_start() { thisTransform = Ref<Transform>(&transform(), object().life_token()); }

void RotateObject::on_update() {
  Transform* t = thisTransform.get();
  if (!t || !engine().input().mouse_held(0)) return;
  t->rotate(Vec3(0.0f, -15.0f * InputBindings::of(engine()).get_axis("Mouse X"), 0.0f));
}

}  // namespace kl
