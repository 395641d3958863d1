#pragma once
// The audio service: owns the sound device and keeps it in step with the sources at the end of
// every frame (volume changes, finished voices). Headless runs and runs without a working device
// play silently; sources behave the same either way.
#include "platform/EngineInternal.hpp"
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.hpp"
#include "platform/core/EngineSystem.hpp"

namespace kl {

class AudioSource;
class AudioClip;

class AudioSystem : public EngineSystem {
 public:
  // `device` null: silent.
  explicit AudioSystem(std::unique_ptr<AudioDevice> device);
  ~AudioSystem() override;
  const char* name() const override { return "audio"; }

  // The device's name ("silent" when nothing is heard).
  std::string device_name() const { return device_->name(); }
  bool is_silent() const { return silent_; }

  // A window opens its sound device after the first frame is shown (opening it costs a launch
  // tens of milliseconds): until then the service plays silently and waits for it.
  void wait_for_device() { awaiting_device_ = true; }
  bool awaiting_device() const { return awaiting_device_; }
  // The device arrives (null: none could be opened, sounds stay silent). Looping main clips that
  // started meanwhile (music) start on it from their beginning; short sounds of the wait are not heard.
  void attach_device(std::unique_ptr<AudioDevice> device);

  // Called by sources.
  VoiceId start_voice(Engine& engine, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop);
  void stop_voice(VoiceId voice);
  void track(AudioSource& source);
  void forget(AudioSource& source);
  // `clip` was awaiting its file and has it now: the sources playing it start it afresh.
  void clip_arrived(Engine& engine, const AudioClip& clip);

  // Sources with sounding voices, in the order they started (for tests and benchmarks).
  const std::vector<AudioSource*>& tracked() const { return tracked_; }

  void end_frame(Engine& engine) override;

 private:
  void fall_silent(Engine& engine, const std::string& why);
  std::unique_ptr<AudioDevice> device_;
  bool silent_ = false;
  bool awaiting_device_ = false;
  std::vector<AudioSource*> tracked_;
  std::vector<std::string> undecodable_;  // clips already said to be undecodable
};

}  // namespace kl
