/*
 * Carries a one-time request across a scene load.
 */
#include "foundations/ExtrasReturn.hpp"

#include "foundations/GameScenes.hpp"
#include "platform/core.hpp"

namespace kl {

bool ExtrasReturn::take() {
  const bool was = cameFromExtras;
  cameFromExtras = false;
  return was;
}

void back_to_extras(Engine& engine) {
  // Set before the load, so the flag is ready whenever the menu starts.
  ExtrasReturn::cameFromExtras = true;
  engine.scenes().load(scenes::MainDup);
}

}  // namespace kl
