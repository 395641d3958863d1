#pragma once
// A device that plays nothing: headless runs, and runs whose sound device is missing or failed.
#include "platform/EngineInternal.hpp"
#include "platform/audio/AudioDevice.hpp"

namespace kl {

class SilentAudioDevice : public AudioDevice {
 public:
  std::string name() const override { return "silent"; }
  // Hands out ids so that callers cannot tell a silent voice from a heard one.
  VoiceId start(const std::shared_ptr<const AudioClip>&, float, bool) override { return ++last_; }
  void stop(VoiceId) override {}
  void set_volume(VoiceId, float) override {}
  void update() override {}
  bool healthy() const override { return true; }

 private:
  VoiceId last_ = 0;
};

}  // namespace kl
