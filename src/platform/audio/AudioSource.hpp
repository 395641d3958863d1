#pragma once
// Plays sound clips for its object. Whether it "is playing" follows the clip's length in unscaled
// game time, in every backend, headless included: game rules may test it (a fighter drops a sound
// while its own source plays), so it never depends on what a sound device reports.
//
// - play() starts `clip` from its beginning (again, if it was playing) and counts as playing for
//   `clip.length()` unscaled seconds from the start of the frame it was called in; a looping clip
//   plays until stop(). Time scale 0 does not hold it: sound runs in real time.
// - play_one_shot() plays a clip once on top, through the same source, without touching the main
//   clip: is_playing() reports the main clip only.
// - play_when_shown: the source plays its clip each time it becomes enabled on an active object
//   (scene load included); hiding the object (or disabling the source) always stops everything.
// - Each start (main clip or one-shot) writes a `sound` trace event {clip, object}; one-shots add
//   "one_shot": true.
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/TypeBuilder.hpp"

namespace kl {

class AudioSystem;

class AudioSource : public Component {
 public:
  static constexpr const char* kTypeName = "AudioSource";
  static void reflect(TypeBuilder<AudioSource>& t);
  ~AudioSource() override;

  // Scene fields.
  AssetRef<AudioClip> clip;      // the main clip that play() starts
  bool loop = false;             // the main clip starts over at its end until stop(); read by play()
  float volume = 1.0f;           // 0..1; changes reach a playing sound at the end of the frame
  bool play_when_shown = false;  // start the clip whenever the source becomes active

  // Starts the main clip from its beginning. Does nothing (and logs) without a clip or while the
  // source is not active and enabled.
  void play();
  // Stops the main clip and every one-shot of this source.
  void stop();
  // The main clip is playing: started and not yet at its end (a looping clip: until stopped).
  bool is_playing() const;
  // Plays `once` on top at `volume_scale` times the source's volume; the main clip is untouched.
  void play_one_shot(AssetRef<AudioClip> once, float volume_scale = 1.0f);
  // One-shots of this source still sounding.
  int one_shots_playing() const;
  // Replaces the main clip; a playing main clip stops when the clip changes.
  void set_clip(AssetRef<AudioClip> c);
  // Unscaled seconds since the main clip started (0 when not playing); wraps for a looping clip.
  double playback_time() const;

  // Callbacks.
  void on_enable() override;
  void on_disable() override;

 private:
  friend class AudioSystem;  // keeps the device voices in step with these fields
  struct Voice {
    VoiceId id = 0;
    double started_at = 0.0;  // unscaled time
    double ends_at = 0.0;     // unscaled time; ignored while looping
    float volume_scale = 1.0f;
  };
  AudioSystem* service() const;
  double now() const;
  void emit_sound_event(const AudioClip& c, bool one_shot) const;
  Voice main_;
  bool main_active_ = false;
  bool main_loops_ = false;
  std::vector<Voice> one_shots_;
  float applied_volume_ = 1.0f;  // the volume the device was last given
  bool registered_ = false;      // the service holds this source in its list
  mutable AudioSystem* service_ = nullptr;
  mutable bool service_looked_up_ = false;
};

}  // namespace kl
