/*
 * Keeps the sound device and the list of sources with something playing, and keeps the two in
 * step. Sources start voices through start_voice() and enter the list with track(); end_frame()
 * then expires voices by the clock, sends changed volumes and drops idle sources. A failed device
 * is swapped for a silent one, which leaves the sources' own timing untouched. The list holds raw
 * pointers, mirrored by each source's registered_ flag, so the two must change together.
 */
#include "platform/audio/AudioSystem.hpp"

#include <algorithm>

#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SilentAudioDevice.hpp"
#include "platform/core/Engine.hpp"

namespace kl {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
  if (!device_) {
    device_ = std::make_unique<SilentAudioDevice>();
    silent_ = true;
  }
}

// Sources may outlive the service. Their lookup stays marked as done, so a cleared pointer makes
// them carry on without a service rather than search again.
AudioSystem::~AudioSystem() {
  for (AudioSource* s : tracked_) {
    s->registered_ = false;
    s->service_ = nullptr;
  }
}

VoiceId AudioSystem::start_voice(Engine& engine, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  // Checked before starting, so the clip goes to the replacement device rather than the failed
  // one.
  if (!device_->healthy()) fall_silent(engine, device_->fault());
  VoiceId voice = device_->start(clip, volume, loop);
  // A file the decoder refuses (loading reads only its headers) is said once, naming the file.
  if (!voice && clip && !clip->decodable() &&
      std::find(undecodable_.begin(), undecodable_.end(), clip->path()) == undecodable_.end()) {
    undecodable_.push_back(clip->path());
    engine.log().warning("audio: " + clip->decodable().message() + "; it plays silently");
  }
  return voice;
}

void AudioSystem::stop_voice(VoiceId voice) {
  if (voice) device_->stop(voice);
}

void AudioSystem::track(AudioSource& source) {
  if (source.registered_) return;
  source.registered_ = true;
  tracked_.push_back(&source);
}

void AudioSystem::forget(AudioSource& source) {
  if (!source.registered_) return;
  source.registered_ = false;
  tracked_.erase(std::remove(tracked_.begin(), tracked_.end(), &source), tracked_.end());
}

// Restarts the voices of sources whose main clip has just received its file, since they were
// started with nothing to play. The last applied volume and the loop flag of the running play are
// reused, not the current fields.
void AudioSystem::clip_arrived(Engine& engine, const AudioClip& clip) {
  for (AudioSource* s : tracked_) {
    if (!s->main_active_ || s->clip.get() != &clip) continue;
    stop_voice(s->main_.id);
    s->main_.id = start_voice(engine, s->clip, s->applied_volume_ * s->main_.volume_scale, s->main_loops_);
  }
}

void AudioSystem::attach_device(std::unique_ptr<AudioDevice> device) {
  awaiting_device_ = false;
  if (!device) return;
  device_ = std::move(device);
  silent_ = false;
  for (AudioSource* s : tracked_) {
    // Only looping clips are started on the new device. Starting plays from the beginning, so a
    // clip that plays once would sound past the end time already set for it.
    if (!s->main_active_ || !s->main_loops_ || !s->clip) continue;
    s->applied_volume_ = std::clamp(s->volume, 0.0f, 1.0f);
    s->main_.id = device_->start(s->clip, s->applied_volume_, true);
  }
}

void AudioSystem::fall_silent(Engine& engine, const std::string& why) {
  if (silent_) return;
  // The name is read before the device is replaced. The silent_ flag keeps this to one warning
  // until another device is attached.
  engine.log().warning("audio: the sound device " + device_->name() + " failed" + (why.empty() ? "" : " (" + why + ")") +
                       "; sounds play silently from now on");
  device_ = std::make_unique<SilentAudioDevice>();
  silent_ = true;
}

void AudioSystem::end_frame(Engine& engine) {
  if (!device_->healthy()) fall_silent(engine, device_->fault());
  device_->update();
  // The clock of the coming frame: a voice that has ended by then is let go.
  const double next = engine.time().unscaled_time + engine.time().unscaled_delta_time;
  for (std::size_t i = 0; i < tracked_.size();) {
    AudioSource& s = *tracked_[i];
    auto& shots = s.one_shots_;
    shots.erase(std::remove_if(shots.begin(), shots.end(), [next](const AudioSource::Voice& v) { return next + 1e-9 >= v.ends_at; }),
                shots.end());
    if (s.main_active_ && !s.main_loops_ && next + 1e-9 >= s.main_.ends_at) s.main_active_ = false;
    float v = std::clamp(s.volume, 0.0f, 1.0f);
    // Comparing with the last applied value sends a volume only when it changes. One-shots get it
    // times their own scale.
    if (v != s.applied_volume_) {
      s.applied_volume_ = v;
      if (s.main_active_) device_->set_volume(s.main_.id, v);
      for (auto& shot : shots) device_->set_volume(shot.id, v * shot.volume_scale);
    }
    if (!s.main_active_ && shots.empty()) {
      s.registered_ = false;
      // The next source slides into this slot, so the index advances only when nothing is erased.
      tracked_.erase(tracked_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

}  // namespace kl
