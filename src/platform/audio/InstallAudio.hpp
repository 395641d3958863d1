#pragma once
// Adds the audio service: the AudioSource component, the "sound" asset loader and the AudioSystem
// playing through `device` (null: silently, as headless runs do). The app's wiring opens the device.
#include "platform/EngineInternal.hpp"
#include <memory>

namespace kl {
class AudioDevice;
class Engine;
void install_audio(Engine& engine, std::unique_ptr<AudioDevice> device);
}  // namespace kl
