#pragma once
// Adds the audio service: the AudioSource component, the "sound" asset loader and the AudioSystem.
// Headless runs open no device; a window run opens the default OpenAL device or, failing that,
// plays silently after one log line.
namespace kl {
class Engine;
void install_audio(Engine& engine, bool headless);
}  // namespace kl
