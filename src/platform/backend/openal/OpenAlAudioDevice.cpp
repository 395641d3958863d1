/*
 * Plays sounds through a set of OpenAL sources made once in open(), each tracked by a slot whose
 * voice id is 0 while it is free. start() plays a short clip from one buffer cached per clip, and
 * a clip better streamed from a small queue that a decoder refills. update() must be called
 * regularly: it refills the queues, frees slots whose sound has ended, deletes buffers of clips no
 * longer held and notices a lost device. Callers hold only voice ids, so stop() and set_volume()
 * ignore one whose sound has ended.
 */
#include "platform/backend/openal/OpenAlAudioDevice.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <array>
#include <cstdio>

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/VorbisStream.hpp"

namespace kl {

namespace {

// Enough for two fighters, the announcer, music and menu clicks at once.
constexpr int kMaxSources = 32;

ALCdevice* as_device(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* as_context(void* p) { return static_cast<ALCcontext*>(p); }

// A streaming voice keeps a second of sound queued, in quarters: a frame that stalls for less than
// that never starves it.
constexpr int kStreamBuffers = 4;
constexpr double kStreamBufferSeconds = 0.25;

// While a device is looked for, stderr goes nowhere: OpenAL and ALSA print their own lines
// ("ALSA lib pcm.c ...", "AL lib: (EE) ...") on a machine without sound, and the game says it once.
class QuietStderr {
 public:
  explicit QuietStderr(bool quiet) {
#if !defined(__EMSCRIPTEN__)
    if (!quiet) return;
    // Text already waiting goes out before the switch, and saved_ keeps the real stderr. The
    // switch holds for the whole process, other threads included.
    std::fflush(stderr);
    saved_ = ::dup(2);
    int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, 2);
      ::close(null);
    }
#else
    (void)quiet;
#endif
  }
  ~QuietStderr() {
#if !defined(__EMSCRIPTEN__)
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
#endif
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  [[maybe_unused]] int saved_ = -1;  // unused where the browser has no stderr to quiet
};

}  // namespace

struct OpenAlAudioDevice::Stream {
  std::unique_ptr<VorbisStream> decoder;
  std::array<ALuint, kStreamBuffers> buffers{};
  bool loop = false;
  bool ended = false;  // the decoder has given its last sample (never, while looping)
  std::vector<std::int16_t> scratch;

  // Decodes the next piece into `buffer`; false when nothing is left to queue.
  bool fill(ALuint buffer, int channels) {
    if (ended) return false;
    // At 44100 Hz this is 11025 frames; in stereo, scratch then holds 22050 samples.
    const int frames = static_cast<int>(decoder->sample_rate() * kStreamBufferSeconds);
    scratch.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    int done = decoder->read(scratch.data(), frames);
    // At the end of a looping clip the rest of the piece comes from its beginning, so the loop has
    // no gap. With 3000 of 11025 frames read, up to 8025 more go in behind them.
    if (done < frames && loop) {
      decoder->rewind();
      done += decoder->read(scratch.data() + done * channels, frames - done);
    }
    // A short last piece is still queued; only the next call returns false.
    if (done < frames && !loop) ended = true;
    if (done <= 0) return false;
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, scratch.data(),
                 static_cast<ALsizei>(static_cast<std::size_t>(done) * static_cast<std::size_t>(channels) * sizeof(std::int16_t)),
                 static_cast<ALsizei>(decoder->sample_rate()));
    return true;
  }
};

OpenAlAudioDevice::OpenAlAudioDevice() = default;
// Defined here, where Stream is complete, because destroying a Slot destroys its stream.
OpenAlAudioDevice::Slot::Slot(unsigned int s) : source(s) {}
OpenAlAudioDevice::Slot::Slot(Slot&&) noexcept = default;
OpenAlAudioDevice::Slot::~Slot() = default;

Result<std::unique_ptr<AudioDevice>> OpenAlAudioDevice::open(bool quiet) {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  {
    QuietStderr hush(quiet);
    device = alcOpenDevice(nullptr);
    if (device) context = alcCreateContext(device, nullptr);
  }
  if (!device) return Error{"no sound device could be opened"};
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    // No OpenAlAudioDevice owns these two yet, so they are given back by hand; once the object
    // below holds them, its destructor does it.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return Error{"the sound device refused a context"};
  }
  std::unique_ptr<OpenAlAudioDevice> d(new OpenAlAudioDevice());
  d->device_ = device;
  d->context_ = context;
  const ALCchar* device_label = alcGetString(device, ALC_DEVICE_SPECIFIER);
  d->name_ = std::string("OpenAL") + (device_label && *device_label ? std::string(" (") + device_label + ")" : std::string());
  // Clears an old error, so that the first check in the loop sees only its own.
  alGetError();
  for (int i = 0; i < kMaxSources; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) break;
    // Every sound is heard as it is: no distance, no direction.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    d->slots_.emplace_back(source);
  }
  if (d->slots_.empty()) return Error{"the sound device offers no sources"};
  return std::unique_ptr<AudioDevice>(std::move(d));
}

// Sources go first, as OpenAL does not delete a buffer that a source still holds, and both need
// the context that is let go after them.
OpenAlAudioDevice::~OpenAlAudioDevice() {
  for (Slot& s : slots_) {
    alSourceStop(s.source);
    alSourcei(s.source, AL_BUFFER, 0);
    alDeleteSources(1, &s.source);
  }
  for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.buffer);
  alcMakeContextCurrent(nullptr);
  if (context_) alcDestroyContext(as_context(context_));
  if (device_) alcCloseDevice(as_device(device_));
}

unsigned int OpenAlAudioDevice::buffer_for(const std::shared_ptr<const AudioClip>& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) {
    // The key is only an address, so the weak reference must still lead to this very clip.
    if (!it->second.clip.expired() && it->second.clip.lock() == clip) return it->second.buffer;
    alDeleteBuffers(1, &it->second.buffer);  // an old clip freed at the same address
    buffers_.erase(it);
  }
  const auto& samples = clip->samples();
  if (samples.empty()) return 0;
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
               static_cast<ALsizei>(clip->sample_rate()));
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  // The reference is weak, so the cache does not keep the clip alive; update() deletes the buffer
  // once the clip is gone.
  buffers_[clip.get()] = Buffer{clip, buffer};
  return buffer;
}

OpenAlAudioDevice::Slot* OpenAlAudioDevice::find(VoiceId voice) {
  if (!voice) return nullptr;
  for (Slot& s : slots_)
    if (s.voice == voice) return &s;
  return nullptr;
}

// Frees a slot for the next sound. The source must be stopped and let go of its queue before the
// stream's buffers can be deleted.
void OpenAlAudioDevice::release(Slot& slot) {
  alSourceStop(slot.source);
  alSourcei(slot.source, AL_BUFFER, 0);  // also takes back every queued buffer
  if (slot.stream) {
    alDeleteBuffers(kStreamBuffers, slot.stream->buffers.data());
    slot.stream.reset();
  }
  slot.voice = 0;
  slot.clip.reset();
}

// Fills and queues up to four buffers before start() plays the source. The slot takes the stream
// only on success, so a failure leaves it free.
bool OpenAlAudioDevice::start_stream(Slot& slot, const std::shared_ptr<const AudioClip>& clip, bool loop) {
  auto decoder = VorbisStream::open(clip->file_bytes());
  if (!decoder || decoder->channels() < 1 || decoder->channels() > 2) return false;
  auto stream = std::make_unique<Stream>();
  stream->decoder = std::move(decoder);
  stream->loop = loop;
  alGetError();
  alGenBuffers(kStreamBuffers, stream->buffers.data());
  if (alGetError() != AL_NO_ERROR) return false;
  int queued = 0;
  for (ALuint b : stream->buffers) {
    if (!stream->fill(b, stream->decoder->channels())) break;
    alSourceQueueBuffers(slot.source, 1, &b);
    ++queued;
  }
  if (queued == 0) {
    alDeleteBuffers(kStreamBuffers, stream->buffers.data());
    return false;
  }
  slot.stream = std::move(stream);
  alSourcei(slot.source, AL_LOOPING, AL_FALSE);  // the stream loops itself
  return true;
}

// Takes back the buffers already played and fills them with what comes next. Once the decoder has
// ended they stay out of the queue, which shrinks to nothing as the sound plays out.
void OpenAlAudioDevice::feed_stream(Slot& slot) {
  Stream& s = *slot.stream;
  ALint processed = 0;
  alGetSourcei(slot.source, AL_BUFFERS_PROCESSED, &processed);
  for (ALint i = 0; i < processed; ++i) {
    ALuint b = 0;
    alSourceUnqueueBuffers(slot.source, 1, &b);
    if (s.fill(b, s.decoder->channels())) alSourceQueueBuffers(slot.source, 1, &b);
  }
}

VoiceId OpenAlAudioDevice::start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!clip || !healthy()) return 0;
  const bool streamed = clip->better_streamed();
  // Fetched before a slot is chosen, so a clip that gets no buffer does not cut off another sound.
  ALuint buffer = streamed ? 0 : buffer_for(clip);
  if (!streamed && !buffer) return 0;
  // A free source, or else the one that has played longest (the lowest voice id).
  Slot* slot = nullptr;
  for (Slot& s : slots_)
    if (!s.voice) {
      slot = &s;
      break;
    }
  if (!slot) {
    // Ids only count up, so the lowest is the oldest: if the busy slots hold voices 7 to 38, voice
    // 7 is cut off.
    slot = &*std::min_element(slots_.begin(), slots_.end(), [](const Slot& a, const Slot& b) { return a.voice < b.voice; });
    release(*slot);
  }
  if (streamed) {
    if (!start_stream(*slot, clip, loop)) return 0;
  } else {
    alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(slot->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }
  alSourcef(slot->source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
  alSourcePlay(slot->source);
  // Set last: a start that failed above leaves the voice at 0 and the slot free.
  slot->voice = ++last_voice_;
  slot->clip = clip;
  return slot->voice;
}

void OpenAlAudioDevice::stop(VoiceId voice) {
  if (Slot* s = find(voice)) release(*s);
}

void OpenAlAudioDevice::set_volume(VoiceId voice, float volume) {
  if (Slot* s = find(voice)) alSourcef(s->source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenAlAudioDevice::update() {
  for (Slot& s : slots_) {
    if (!s.voice) continue;
    // Refilling comes before the state check: a stream that stopped because its queue ran dry may
    // have buffers again by then, and is played on instead of released.
    if (s.stream) feed_stream(s);
    ALint state = AL_STOPPED;
    alGetSourcei(s.source, AL_SOURCE_STATE, &state);
    if (state != AL_STOPPED) continue;
    ALint queued = 0;
    if (s.stream) alGetSourcei(s.source, AL_BUFFERS_QUEUED, &queued);
    // A stream that ran dry during a long frame goes on; one that has played its last piece ends.
    if (queued > 0) alSourcePlay(s.source);
    else release(s);
  }
  // Buffers of clips that no one holds any more.
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
#ifdef ALC_CONNECTED
  // Asked only if the device offers the extension; connected starts at 1, so a query that writes
  // nothing is not taken for a loss.
  if (healthy() && alcIsExtensionPresent(as_device(device_), "ALC_EXT_disconnect")) {
    ALCint connected = 1;
    alcGetIntegerv(as_device(device_), ALC_CONNECTED, 1, &connected);
    if (!connected) fault_ = "the device was disconnected";
  }
#endif
}

int OpenAlAudioDevice::voices_in_use() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.voice != 0; }));
}

// Played buffers that feed_stream() has not yet taken back count too, as they are still in the
// queue. The result is 0 for an ended voice or one that is not streamed.
int OpenAlAudioDevice::stream_buffers_queued(VoiceId voice) {
  Slot* s = find(voice);
  if (!s || !s->stream) return 0;
  ALint queued = 0;
  alGetSourcei(s->source, AL_BUFFERS_QUEUED, &queued);
  return queued;
}

}  // namespace kl
