#pragma once
// Adds the engine services (physics, animation, audio, drawing...) that a run uses, each over the
// backend this build has: headless runs get a silent device and a system that starts nothing.
#include <memory>

namespace kl {
class AudioDevice;
class Engine;
// `audio_after_first_frame`: the sound device is left for the window runner to open once the first
// frame is on screen (see AudioSystem::wait_for_device).
void install_services(Engine& engine, bool headless, bool audio_after_first_frame = false);
// The sound device of a window run (OpenAL), or null headless or when it cannot open (one log line).
std::unique_ptr<AudioDevice> open_audio_device(Engine& engine, bool headless);
}  // namespace kl
