#include "fight/EffectLifetime.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"

namespace kl {

void EffectLifetime::on_start() { object().scene().destroy(object(), seconds); }

}  // namespace kl
