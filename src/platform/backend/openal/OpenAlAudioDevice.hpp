#pragma once
// The sound device through OpenAL (openal-soft on the desktop, Emscripten's on the web): a pool of
// sources with no spatialisation, one buffer per clip, made when the clip is first played. Long
// clips (music) stream instead: a few short buffers per voice, refilled as they play.
#include "platform/EngineInternal.hpp"
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.hpp"
#include "platform/core/Result.hpp"

namespace kl {

class OpenAlAudioDevice : public AudioDevice {
 public:
  // Opens the default output device; the message says why it could not. `quiet` keeps the sound
  // libraries' own lines about the search for a device off stderr.
  static Result<std::unique_ptr<AudioDevice>> open(bool quiet = true);
  ~OpenAlAudioDevice() override;

  std::string name() const override { return name_; }
  VoiceId start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void set_volume(VoiceId voice, float volume) override;
  void update() override;
  bool healthy() const override { return fault_.empty(); }
  std::string fault() const override { return fault_; }

  // Sources currently given to a voice (tests).
  int voices_in_use() const;
  // Buffers queued on a streaming voice; 0 for a voice that plays one whole buffer (tests).
  int stream_buffers_queued(VoiceId voice);

 private:
  OpenAlAudioDevice();
  struct Stream;  // a streaming voice's decoder and buffers
  struct Slot {
    Slot(unsigned int source);
    Slot(Slot&&) noexcept;
    ~Slot();
    unsigned int source = 0;
    VoiceId voice = 0;
    std::shared_ptr<const AudioClip> clip;  // kept alive while its buffer is attached
    std::unique_ptr<Stream> stream;         // only for a streamed clip
  };
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned int buffer = 0;
  };
  unsigned int buffer_for(const std::shared_ptr<const AudioClip>& clip);
  Slot* find(VoiceId voice);
  void release(Slot& slot);
  bool start_stream(Slot& slot, const std::shared_ptr<const AudioClip>& clip, bool loop);
  void feed_stream(Slot& slot);
  void* device_ = nullptr;
  void* context_ = nullptr;
  std::string name_;
  std::string fault_;
  std::vector<Slot> slots_;
  std::map<const AudioClip*, Buffer> buffers_;
  VoiceId last_voice_ = 0;
};

}  // namespace kl
