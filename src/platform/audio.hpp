#pragma once
// Audio: sound clips and the sources that play them.
//
// Sound plays in real (unscaled) time: pausing the game with time scale 0 does not hold it. Whether a
// source is playing follows its clip's length in unscaled game time in every backend, headless
// included, so rules that test it run the same with a sound card, without one, and in tests.
// Everything is heard flat (no 3D placement of sounds).

// AudioClip (asset kind "sound"): an Ogg Vorbis or WAV file, one or two channels.
//   length()                    seconds, known as soon as the clip loads
//   frames(), channels(), sample_rate()
//   from_samples(...)           a clip made in memory
#include "platform/audio/AudioClip.hpp"

// AudioSource (component "AudioSource"): fields clip, loop, volume, play_when_shown.
//   play()                      start the clip from its beginning; a `sound` trace event {clip, object}
//   stop()                      stop the clip and every one-shot
//   is_playing()                the main clip has started and not yet reached its end (looping: until stop())
//   play_one_shot(clip, scale)  play a clip once on top; is_playing() does not see it
//   set_clip(clip)              change the main clip (stops it if it was playing)
//   play_when_shown             the clip starts whenever the object is shown; hiding always stops it
#include "platform/audio/AudioSource.hpp"

// The device behind the sources (OpenAL in a window, silent headless or without one) and the
// installer are the app's wiring (platform/wiring.hpp).
