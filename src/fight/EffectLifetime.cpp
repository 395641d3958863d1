/*
 * Asks the scene at start to destroy the object after `seconds`.
 */
#include "fight/EffectLifetime.hpp"

#include "platform/core.hpp"

namespace kl {

void EffectLifetime::on_start() { object().scene().destroy(object(), seconds); }

}  // namespace kl
