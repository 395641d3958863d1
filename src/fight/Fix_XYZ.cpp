/*
 * Records the world position on start, then writes the recorded coordinate back on each axis whose
 * flag is set.
 */
#include "fight/Fix_XYZ.hpp"

#include "platform/core.hpp"

namespace kl {

void Fix_XYZ::reflect(TypeBuilder<Fix_XYZ>& t) {
  t.field("pos", &Fix_XYZ::pos).field("X_", &Fix_XYZ::X_).field("Y_", &Fix_XYZ::Y_).field("Z_", &Fix_XYZ::Z_);
}

void Fix_XYZ::on_start() { pos = transform().position(); }

void Fix_XYZ::on_physics_step() {
  Transform& t = transform();
  if (X_) {
    Vec3 p = t.position();
    t.set_position(Vec3(pos.x, p.y, p.z));
  }
  // The position is read again, so this write keeps the x just restored.
  if (Y_) {
    Vec3 p = t.position();
    t.set_position(Vec3(p.x, pos.y, p.z));
  }
  if (Z_) {
    Vec3 p = t.position();
    t.set_position(Vec3(p.x, p.y, pos.z));
  }
}

}  // namespace kl
