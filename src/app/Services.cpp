#include "app/Services.hpp"

#include "platform/anim/InstallAnim.hpp"
#include "platform/audio/InstallAudio.hpp"
#include "platform/core/Engine.hpp"
#include "platform/gui/GuiSystem.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/physics/InstallPhysics.hpp"
#include "platform/render/InstallRender.hpp"
#include "platform/system/InstallSystem.hpp"
#include "platform/tween/InstallTween.hpp"

namespace kl {

// Services take part in each step of the frame in the order they are installed here.
void install_services(Engine& engine, bool headless) {
  install_input(engine, headless);
  install_physics(engine, headless);
  install_anim(engine, headless);
  install_tween(engine, headless);
  install_audio(engine, headless);
  install_system(engine, headless);
  install_render(engine, headless);
  install_gui(engine, headless);
}

}  // namespace kl
