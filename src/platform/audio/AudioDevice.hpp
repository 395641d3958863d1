#pragma once
// What the audio service asks of a sound device: start a clip as a voice, stop it, change its
// volume. The OpenAL backend implements it; SilentAudioDevice is the device of headless runs.
// Whether a source is playing is never asked of the device: the game's clock decides that.
#include <cstdint>
#include <memory>
#include <string>

namespace kl {

class AudioClip;

// A started sound on a device; 0 is no voice.
using VoiceId = std::uint64_t;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // For log lines ("OpenAL Soft", "silent").
  virtual std::string name() const = 0;
  // Starts `clip` from its beginning at `volume` (0..1), looping if asked; 0 if it cannot.
  virtual VoiceId start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
  // Stops a voice; unknown or finished voices are ignored.
  virtual void stop(VoiceId voice) = 0;
  virtual void set_volume(VoiceId voice, float volume) = 0;
  // Once a frame: finished voices are recycled.
  virtual void update() = 0;
  // False once the device has failed (unplugged, lost); the service then plays silently.
  virtual bool healthy() const = 0;
  // Why it failed, for the one log line.
  virtual std::string fault() const { return {}; }
};

}  // namespace kl
