/*
 * Adds a small turn each frame, multiplied on the left so that it goes about the parent's vertical
 * even when the object is tilted.
 */
#include "menus/Turntable.hpp"

#include "platform/core.hpp"

namespace kl {

void Turntable::reflect(TypeBuilder<Turntable>& t) { t.field("degrees_per_second", &Turntable::degrees_per_second); }

void Turntable::on_update() {
  const float angle = glm::radians(degrees_per_second * engine().time().delta_time);
  transform().set_local_rotation(glm::angleAxis(angle, Vec3(0.0f, 1.0f, 0.0f)) * transform().local_rotation());
}

}  // namespace kl
