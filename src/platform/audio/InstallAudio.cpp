/*
 * Wires sound into an engine: the source component and the clip loader are registered, then a
 * system is added that takes ownership of the device.
 */
#include "platform/audio/InstallAudio.hpp"

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"

namespace kl {

void install_audio(Engine& engine, std::unique_ptr<AudioDevice> device) {
  engine.registry().add<AudioSource>();
  engine.assets().register_loader(AudioClip::kKind, AudioClip::load);
  engine.add_system(std::make_unique<AudioSystem>(std::move(device)));
}

}  // namespace kl
