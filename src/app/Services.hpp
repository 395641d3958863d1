#pragma once
// Adds the engine services (physics, animation, audio, drawing...) that a run uses, each over the
// backend this build has: headless runs get a silent device and a system that starts nothing.
#include <memory>

namespace kl {
class AudioDevice;
class Engine;
void install_services(Engine& engine, bool headless);
// The sound device of a window run (OpenAL), or null headless or when it cannot open (one log line).
std::unique_ptr<AudioDevice> open_audio_device(Engine& engine, bool headless);
}  // namespace kl
