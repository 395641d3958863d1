#!/usr/bin/env bash
# Rebuilds every sound clip and music track of the game into assets/sounds/.
#
#   tools/sounds/build.sh
#
# The announcer is espeak-ng through a sox chain (lower, thicker, compressed, in a hall);
# the crowd is sox noise layered under synthesised voices; hits, swings, UI sounds and the
# music come from the small numpy synthesiser in synth/. Everything is levelled, encoded
# to Ogg Vorbis and measured; the build fails if a clip clips or breaks a length limit.
# Noise is seeded (sox -R, numpy seeds) and oggenc gets a fixed serial, so a rebuild on
# the same tool versions gives the same files.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$root/assets/sounds"
# Debian's interpreter: python3-numpy is installed for it, not for other pythons on PATH.
python=${PYTHON:-/usr/bin/python3}

for tool in espeak-ng sox soxi oggenc "$python"; do
  command -v "$tool" >/dev/null || { echo "build.sh: $tool is missing (see scripts/install-deps)" >&2; exit 1; }
done
"$python" -c 'import numpy' 2>/dev/null || { echo "build.sh: $python has no numpy (apt-get install python3-numpy)" >&2; exit 1; }

# SOUNDS_WORK=DIR keeps the intermediate WAV files there, for listening and measuring.
if [ -n "${SOUNDS_WORK:-}" ]; then
  work=$SOUNDS_WORK
  rm -rf "$work" && mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
raw="$work/raw"       # synthesised clips, any level
lev="$work/levelled"  # final level, still WAV
mkdir -p "$raw" "$lev"

sox_() { sox -R -V1 "$@"; }

# --- synthesised clips ---------------------------------------------------------------------
(cd "$root" && "$python" -m tools.sounds.synth "$raw" hits attacks ui crowd music beds)

# --- announcer -----------------------------------------------------------------------------
# A deep klatt voice (espeak-ng "david"), slowed and stretched, then made big: pitched
# down a little, chest and presence boosted, its sharp glottal peaks smeared by allpass
# filters and then squeezed and driven like a hot PA (so it carries over the fight),
# doubled with a short chorus, and put in an arena (hall reverb plus the slap-back of
# the far stands).
voice_dry() {  # name speed pitch phonemes
  local name=$1 speed=$2 pitch=$3 text=$4
  espeak-ng -v en-us+david -s "$speed" -p "$pitch" -a 180 -g 6 -w "$work/$name.espeak.wav" "$text"
  sox_ "$work/$name.espeak.wav" "$work/$name.dry.wav" \
    silence 1 0.005 -50d reverse silence 1 0.005 -50d reverse \
    rate -v 44100 pitch -150 highpass 70 \
    equalizer 140 1q +5 equalizer 450 1q -3 equalizer 2800 1.2q +4 \
    allpass 180 0.7q allpass 320 0.7q allpass 550 0.7q allpass 900 0.7q \
    compand 0.004,0.15 6:-45,-45,-24,-12,0,-5 -4 -90 0.04 \
    gain -n -6 overdrive 8 0 \
    chorus 0.7 0.9 22 0.35 0.3 2.5 -t
}

voice() {  # name speed pitch phonemes [tail seconds]
  local name=$1 tail=${5:-1.1}
  voice_dry "$1" "$2" "$3" "$4"
  local len
  len=$(awk -v d="$(soxi -D "$work/$name.dry.wav")" -v t="$tail" 'BEGIN { printf "%.3f", d + t }')
  sox_ "$work/$name.dry.wav" "$work/$name.wav" pad 0 "$tail" \
    reverb 55 40 100 100 15 -2 echo 0.9 0.8 230 0.2 \
    trim 0 "$len" fade t 0 "$len" 0.7
}

mkdir -p "$raw/announcer"
voice round_1 125 18 "[[r'aU::nd w'Vn]]!"
voice round_2 125 18 "[[r'aU::nd t'u::]]!"
voice round_final 125 18 "[[f'aIn@L r'aU::nd]]!"
voice fight 135 24 "[[f'aI::t]]!"
voice ko 125 20 "[[k'eI: 'oU::]]!" 0.9
for name in round_1 round_2 round_final fight; do
  cp "$work/$name.wav" "$raw/announcer/$name.wav"
done

# --- round end: "K.O." over the crowd ------------------------------------------------------
# The breath and movement of the stands: three noise layers from different stretches of
# one seeded noise, each band-limited and fluttering at its own rate.
crowd_len=$(soxi -D "$raw/tmp/cheer_voices.wav")
noise_layer() {  # out kind start effects...
  local dest=$1 kind=$2 start=$3
  shift 3
  sox_ -n -r 44100 -c 1 "$dest" synth 12 "$kind" trim "$start" "$crowd_len" "$@"
}
noise_layer "$work/cheer_roar.wav" pinknoise 0 band 1500 1300 tremolo 6.5 35
noise_layer "$work/cheer_stands.wav" brownnoise 4 lowpass 450 tremolo 2.5 40
noise_layer "$work/cheer_hiss.wav" whitenoise 8 sinc 2200-5500 tremolo 11 50
sox_ -m -v 0.55 "$work/cheer_roar.wav" -v 0.5 "$work/cheer_stands.wav" -v 0.12 "$work/cheer_hiss.wav" \
  "$work/cheer_noise.wav" fade q 1.0 "$crowd_len" 1.8
noise_layer "$work/groan_roar.wav" pinknoise 1 band 520 420 tremolo 3.5 30
noise_layer "$work/groan_stands.wav" brownnoise 6 lowpass 350 tremolo 1.7 35
sox_ -m -v 0.55 "$work/groan_roar.wav" -v 0.5 "$work/groan_stands.wav" \
  "$work/groan_noise.wav" fade q 0.8 "$crowd_len" 2.2

round_end() {  # name crowd-voices crowd-noise
  local name=$1
  sox_ -m -v 1.0 "$2" -v 0.8 "$3" "$work/$name.crowd.wav" gain -n -3
  # the crowd answers a beat after the call; the voice stays on top
  sox_ -m -v 1.0 "$work/ko.wav" -v 0.55 "|sox -R -V1 $work/$name.crowd.wav -p pad 0.4" \
    "$raw/announcer/$name.wav" compand 0.002,0.15 3:-60,-60,-20,-12,-10,-7,0,-5 0 -90 0.01
}
round_end round_won "$raw/tmp/cheer_voices.wav" "$work/cheer_noise.wav"
round_end round_lost "$raw/tmp/groan_voices.wav" "$work/groan_noise.wav"

# --- levels --------------------------------------------------------------------------------
# Peak levels in dBFS. The announcer is loudest; hits are strong but under it; swings
# are air, quieter than what they land; music and ambience sit far below the fight.
# Every clip starts and ends at silence: a few milliseconds of fade at both ends (loops are
# turned to start on a quiet zero crossing instead, so their wrap stays seamless).
level() {  # file peak-dB [more sox effects]
  local file=$1 peak=$2
  shift 2
  mkdir -p "$(dirname "$lev/$file")"
  local edges=(fade h 0.004 -0 0.012)
  case $file in *_loop) edges=() ;; esac
  sox_ "$raw/$file.wav" "$lev/$file.wav" "$@" "${edges[@]}" gain -n "$peak"
}
# The announcer's highs above 12 kHz sit 35 dB and more under the voice: at 24 kHz its files are a
# third smaller, and its clips keep their lengths to a sample (the fades come after the resampling,
# so the edges stay silent).
for name in round_1 round_2 round_final fight round_won round_lost; do
  level "announcer/$name" -1.0 rate -v 24000
done
for name in hurt_punch hurt_forward_punch hurt_down_punch hurt_forward_kick hurt_back_kick; do
  level "hits/$name" -4.0
done
level attacks/swing -9.0
level attacks/combo -8.0
level attacks/special -9.0
level ui/click -10.0
level ui/vs -2.0
level music/menu_loop -12.0
level music/ambience_loop -16.0
# the stage beds play under the whole fight: well below every hit and swing
for name in dojo street rooftop temple; do
  level "music/bed_${name}_loop" -19.0
done
level hits/guard_down_punch -2.0

# --- encode --------------------------------------------------------------------------------
encode() {  # file quality [resample rate]
  local file=$1 quality=$2
  local args=(-Q -s 1 -q "$quality")
  [ $# -ge 3 ] && args+=(--resample "$3")
  mkdir -p "$(dirname "$work/ogg/$file")"
  oggenc "${args[@]}" -o "$work/ogg/$file.ogg" "$lev/$file.wav"
}
for f in announcer/round_2 announcer/round_final announcer/fight announcer/round_won announcer/round_lost; do
  encode "$f" 4
done
# At 4 the coder's noise leaves this one's first sample over the click limit.
encode announcer/round_1 5
for f in hits/hurt_punch hits/hurt_forward_punch hits/hurt_down_punch hits/hurt_forward_kick \
         hits/hurt_back_kick hits/guard_down_punch attacks/swing attacks/combo attacks/special ui/click ui/vs; do
  encode "$f" 4
done
# The menu loop is the largest download of the browser build: at quality 0 and 24 kHz it is a
# third of its first size; what it drops above 12 kHz sits 34 dB under the pads.
encode music/menu_loop 0 24000
encode music/ambience_loop 1 22050
# The stage beds play 19 dB under the fight, their highs 25 dB under that: 16 kHz is plenty.
for name in dojo street rooftop temple; do
  encode "music/bed_${name}_loop" -1 16000
done

# --- install and check ---------------------------------------------------------------------
mkdir -p "$out"
find "$out" -name '*.ogg' -delete
cp -r "$work/ogg/." "$out/"
find "$out" -type d -empty -delete
(cd "$root" && "$python" -m tools.sounds.measure "$out")
