/*
 * Starts and stops sounds for one object and works out from the engine's unscaled clock whether
 * they still play. Starting records a start and an end time next to the device voice, registers
 * the source with the AudioSystem and emits a trace event. Queries compare those times with the
 * clock and never ask the device, so they work with voice id 0 too. The AudioSystem's end-of-frame
 * pass shares these private fields: it expires voices and passes on volume changes.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"

namespace kl {

namespace {
// Frame start times are sums of frame times: allow for the rounding of that sum.
constexpr double kTimeSlack = 1e-9;
}  // namespace

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip);
  t.field("loop", &AudioSource::loop);
  t.field("volume", &AudioSource::volume);
  t.field("play_when_shown", &AudioSource::play_when_shown);
  t.operation("play", &AudioSource::play);
  t.operation("stop", &AudioSource::stop);
}

// The service holds a raw pointer to each registered source, so it must be dropped here. If the
// service went first, its destructor has already cleared both members.
AudioSource::~AudioSource() {
  if (registered_ && service_) service_->forget(*this);
}

// Looked up once and remembered, even when the engine has no such system; callers must handle
// null.
AudioSystem* AudioSource::service() const {
  if (!service_looked_up_) {
    service_looked_up_ = true;
    service_ = engine().system<AudioSystem>();
  }
  return service_;
}

double AudioSource::now() const { return engine().time().unscaled_time; }

void AudioSource::emit_sound_event(const AudioClip& c, bool one_shot) const {
  if (!engine().trace().wants("sound")) return;
  TraceFields fields = {{"clip", c.path()}, {"object", object().path()}};
  if (one_shot) fields["one_shot"] = true;
  engine().trace().emit("sound", fields);
}

void AudioSource::play() {
  if (!clip) {
    engine().log().warning("AudioSource on '" + object().path() + "': play() without a clip");
    return;
  }
  if (!is_active_and_enabled()) {
    engine().log().warning("AudioSource on '" + object().path() + "': play() on a hidden or disabled source");
    return;
  }
  AudioSystem* sys = service();
  // Restarting replaces the id in main_, so the old voice is stopped while its id is still known.
  if (main_active_ && sys) sys->stop_voice(main_.id);
  const float v = std::clamp(volume, 0.0f, 1.0f);
  main_.id = sys ? sys->start_voice(engine(), clip, v, loop) : 0;
  main_.started_at = now();
  // The end is fixed at the start: a 2 s clip started at 10.0 counts as playing until 12.0,
  // whatever the device does.
  main_.ends_at = main_.started_at + clip->length();
  main_.volume_scale = 1.0f;
  // Kept apart from the public field, so changing `loop` during play does not alter the running
  // sound.
  main_loops_ = loop;
  main_active_ = true;
  applied_volume_ = v;
  if (sys) sys->track(*this);
  emit_sound_event(*clip, false);
}

void AudioSource::stop() {
  // The service is fetched only when there is something to stop, so stopping an idle source just
  // resets its fields.
  AudioSystem* sys = main_active_ || !one_shots_.empty() ? service() : nullptr;
  if (sys) {
    if (main_active_) sys->stop_voice(main_.id);
    for (const Voice& v : one_shots_) sys->stop_voice(v.id);
    sys->forget(*this);
  }
  main_active_ = false;
  main_ = Voice{};
  one_shots_.clear();
}

bool AudioSource::is_playing() const {
  if (!main_active_) return false;
  return main_loops_ || now() + kTimeSlack < main_.ends_at;
}

double AudioSource::playback_time() const {
  if (!is_playing() || !clip) return 0.0;
  const double length = clip->length();
  const double elapsed = now() - main_.started_at;
  // Looping wraps by the clip length: 7.5 s into a 3 s clip gives 1.5. The length test avoids fmod
  // by zero for a clip still awaiting its file.
  return main_loops_ && length > 0.0 ? std::fmod(elapsed, length) : elapsed;
}

void AudioSource::play_one_shot(AssetRef<AudioClip> once, float volume_scale) {
  if (!once) {
    engine().log().warning("AudioSource on '" + object().path() + "': play_one_shot() without a clip");
    return;
  }
  if (!is_active_and_enabled()) {
    engine().log().warning("AudioSource on '" + object().path() + "': play_one_shot() on a hidden or disabled source");
    return;
  }
  AudioSystem* sys = service();
  const float scale = std::max(volume_scale, 0.0f);
  Voice v;
  v.volume_scale = scale;
  v.started_at = now();
  v.ends_at = v.started_at + once->length();
  // The scale multiplies the clamped source volume: volume 0.5 at scale 0.5 starts at 0.25. The
  // scale is kept in the voice so later volume changes can apply it again.
  v.id = sys ? sys->start_voice(engine(), once, std::clamp(volume, 0.0f, 1.0f) * scale, false) : 0;
  if (now() + kTimeSlack < v.ends_at) one_shots_.push_back(v);
  if (sys) sys->track(*this);
  emit_sound_event(*once, true);
}

// Tests the clock rather than the list's size, since ended one-shots stay listed until the
// end-of-frame pass.
int AudioSource::one_shots_playing() const {
  const double t = now();
  return static_cast<int>(std::count_if(one_shots_.begin(), one_shots_.end(),
                                        [t](const Voice& v) { return t + kTimeSlack < v.ends_at; }));
}

// Setting the clip it already has leaves the sound running. A real change stops only the main
// voice; one-shots go on, and the new clip waits for play().
void AudioSource::set_clip(AssetRef<AudioClip> c) {
  if (c == clip) return;
  if (main_active_) {
    if (AudioSystem* sys = service()) sys->stop_voice(main_.id);
    main_active_ = false;
    main_ = Voice{};
  }
  clip = std::move(c);
}

void AudioSource::on_enable() {
  // The clip is tested here because play() logs a warning without one.
  if (play_when_shown && clip) play();
}

void AudioSource::on_disable() { stop(); }

}  // namespace kl
