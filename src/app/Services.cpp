#include "app/Services.hpp"

#include "platform/anim/InstallAnim.hpp"
#include "platform/audio/InstallAudio.hpp"
#include "platform/core/Engine.hpp"
#include "platform/system/InstallSystem.hpp"
#include "platform/tween/InstallTween.hpp"

namespace kl {

void install_services(Engine& engine, bool headless) {
  install_audio(engine, headless);
  install_tween(engine, headless);
  install_system(engine, headless);
  install_anim(engine, headless);
}

}  // namespace kl
