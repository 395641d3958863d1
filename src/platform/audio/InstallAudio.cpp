#include "platform/audio/InstallAudio.hpp"

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/backend/openal/OpenAlAudioDevice.hpp"
#include "platform/core/Engine.hpp"

namespace kl {

void install_audio(Engine& engine, bool headless) {
  engine.registry().add<AudioSource>();
  engine.assets().register_loader(AudioClip::kKind, AudioClip::load);
  std::unique_ptr<AudioDevice> device;
  if (!headless) {
    auto opened = OpenAlAudioDevice::open(!engine.log().verbose());
    if (opened)
      device = std::move(*opened);
    else
      engine.log().warning("audio: " + opened.message() + "; sounds play silently");
  }
  engine.add_system(std::make_unique<AudioSystem>(std::move(device)));
}

}  // namespace kl
