#include "platform/backend/openal/OpenAlAudioDevice.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "platform/audio/AudioClip.hpp"

namespace kl {

namespace {

// Enough for two fighters, the announcer, music and menu clicks at once.
constexpr int kMaxSources = 32;

ALCdevice* as_device(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* as_context(void* p) { return static_cast<ALCcontext*>(p); }

}  // namespace

Result<std::unique_ptr<AudioDevice>> OpenAlAudioDevice::open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return Error{"no sound device could be opened"};
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return Error{"the sound device refused a context"};
  }
  std::unique_ptr<OpenAlAudioDevice> d(new OpenAlAudioDevice());
  d->device_ = device;
  d->context_ = context;
  const ALCchar* device_label = alcGetString(device, ALC_DEVICE_SPECIFIER);
  d->name_ = std::string("OpenAL") + (device_label && *device_label ? std::string(" (") + device_label + ")" : std::string());
  alGetError();
  for (int i = 0; i < kMaxSources; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) break;
    // Every sound is heard as it is: no distance, no direction.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    d->slots_.push_back(Slot{source, 0, nullptr});
  }
  if (d->slots_.empty()) return Error{"the sound device offers no sources"};
  return std::unique_ptr<AudioDevice>(std::move(d));
}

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
  buffers_[clip.get()] = Buffer{clip, buffer};
  return buffer;
}

OpenAlAudioDevice::Slot* OpenAlAudioDevice::find(VoiceId voice) {
  if (!voice) return nullptr;
  for (Slot& s : slots_)
    if (s.voice == voice) return &s;
  return nullptr;
}

void OpenAlAudioDevice::release(Slot& slot) {
  alSourceStop(slot.source);
  alSourcei(slot.source, AL_BUFFER, 0);
  slot.voice = 0;
  slot.clip.reset();
}

VoiceId OpenAlAudioDevice::start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!clip || !healthy()) return 0;
  ALuint buffer = buffer_for(clip);
  if (!buffer) return 0;
  // A free source, or else the one that has played longest (the lowest voice id).
  Slot* slot = nullptr;
  for (Slot& s : slots_)
    if (!s.voice) {
      slot = &s;
      break;
    }
  if (!slot) {
    slot = &*std::min_element(slots_.begin(), slots_.end(), [](const Slot& a, const Slot& b) { return a.voice < b.voice; });
    release(*slot);
  }
  alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(slot->source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
  alSourcei(slot->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(slot->source);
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
    ALint state = AL_STOPPED;
    alGetSourcei(s.source, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED) release(s);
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

}  // namespace kl
