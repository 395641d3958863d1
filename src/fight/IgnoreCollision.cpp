/*
 * Turns the limbs' colliders into triggers once, on start. A limb that is unset or has no collider
 * is skipped, so a fighter with fewer limbs assigned still starts.
 */
#include "fight/IgnoreCollision.hpp"

#include "platform/core.hpp"

namespace kl {

void IgnoreCollision::reflect(TypeBuilder<IgnoreCollision>& t) {
  t.field("L_Hand", &IgnoreCollision::L_Hand)
      .field("R_Hand", &IgnoreCollision::R_Hand)
      .field("L_Foot", &IgnoreCollision::L_Foot)
      .field("R_Foot", &IgnoreCollision::R_Foot);
}

void IgnoreCollision::on_start() {
  for (const Ref<SceneObject>* limb : {&L_Hand, &R_Hand, &L_Foot, &R_Foot})
    if (SceneObject* o = limb->get())
      if (Collider* c = o->get_component<Collider>()) c->is_trigger = true;
  character = object().get_component<CapsuleMover>();
}

}  // namespace kl
