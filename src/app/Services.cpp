#include "app/Services.hpp"

#include "platform/anim/InstallAnim.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/InstallAudio.hpp"
#include "platform/backend/openal/OpenAlAudioDevice.hpp"
#include "platform/core/Engine.hpp"
#include "platform/gui/GuiSystem.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/physics/InstallPhysics.hpp"
#include "platform/render/InstallRender.hpp"
#include "platform/system/InstallSystem.hpp"
#include "platform/system/OsBridge.hpp"
#include "platform/system/PlatformOs.hpp"
#include "platform/tween/InstallTween.hpp"
#include "platform/wiring.hpp"

namespace kl {

std::unique_ptr<AudioDevice> open_audio_device(Engine& engine, bool headless) {
  if (headless) return nullptr;
  // The sound libraries' own lines while a device is looked for reach stderr only with --verbose.
  auto opened = OpenAlAudioDevice::open(!engine.log().verbose());
  if (opened) return std::move(*opened);
  engine.log().warning("audio: " + opened.message() + "; sounds play silently");
  return nullptr;
}

// Services take part in each step of the frame in the order they are installed here.
void install_services(Engine& engine, bool headless, bool audio_after_first_frame) {
  install_input(engine, headless);
  install_physics(engine, headless);
  install_anim(engine, headless);
  install_tween(engine, headless);
  install_audio(engine, headless || audio_after_first_frame ? nullptr : open_audio_device(engine, headless));
  if (audio_after_first_frame && !headless)
    if (auto* audio = engine.system<AudioSystem>()) audio->wait_for_device();
  install_system(engine, headless ? nullptr : make_platform_os());
  install_render(engine, headless);
  install_gui(engine, headless);
}

}  // namespace kl
