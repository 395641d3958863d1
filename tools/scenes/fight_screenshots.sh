#!/bin/sh
# Renders the fight with the game itself under a virtual display (Xvfb, Mesa) into
# docs/art/screens/: every arena mid-fight (the autoplay bot at work), a knock-out, the win, lose, pause and
# champion screens, and the Extras list, at 1280 x 800, 1920 x 1080 and 2400 x 1080.
# Run from the project root after building: tools/scenes/fight_screenshots.sh [build/kickline]
set -eu
bin=${1:-build/kickline}
out=docs/art/screens
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# shot NAME SIZE AT ARGS...: one picture, the store fresh and music on
shot() {
  name=$1 size=$2 at=$3
  shift 3
  dir="$work/$name.$size"
  mkdir -p "$dir"
  printf '%s' '{"version": 1, "int": {"PolicyCheckDB": 1}, "float": {}, "string": {"Music On": "True"}}' \
    > "$dir/prefs.json"
  xvfb-run -a -s "-screen 0 2560x1440x24" "$bin" --size "$size" --prefs "$dir/prefs.json" \
    --screenshot "$dir/shot.png" --screenshot-at "$at" "$@" >/dev/null 2>&1
  # a picture pngquant cannot bring to its quality floor is kept as rendered
  pngquant --force --quality 55-85 --output "$out/${name}_$size.png" "$dir/shot.png" || cp "$dir/shot.png" "$out/${name}_$size.png"
}

# clicks in 1280 x 800 terms, scaled to the size (the result screens lay out in screen fractions)
script() {  # FILE SIZE LINES
  printf '%b' "$3" | awk -v size="$2" '
    BEGIN { split(size, s, "x"); sx = s[1] / 1280; sy = s[2] / 800 }
    $2 == "click" { printf "%s click %d %d\n", $1, $3 * sx + 0.5, $4 * sy + 0.5; next }
    { print }' > "$1"
}

for size in 1280x800 1920x1080 2400x1080; do
  (
    i=0
    for stage in dojo street rooftop temple; do
      shot "fight_$stage" "$size" 9 --scene "Levela$i" --autoplay
      i=$((i + 1))
    done
    # nobody plays the player: knocked out in the first round, it lies by the D-pad
    shot fight_knockout "$size" 25.5 --scene Levela3 --seed 1
  ) &
  (
    won="Match/Controller#PowerBar.P2_power=0.75"
    shot win "$size" 22 --scene Levela0 --set "$won"
    shot lose "$size" 22 --scene Levela0 --set "Match/Controller#PowerBar.P1_power=0.25"
    script "$work/pause.$size.txt" "$size" '0.5 key down Escape\n0.55 key up Escape\n'
    shot pause "$size" 1.5 --scene Levela0 --input "$work/pause.$size.txt"
    # the last fight of a ladder won, then Next: the champion screen
    script "$work/next.$size.txt" "$size" '22 click 397 500\n'
    shot champion "$size" 23 --scene Levela3 --set "$won" --input "$work/next.$size.txt"
    printf '0.3 tap ShowExtras\n' > "$work/extras.$size.txt"
    shot extras "$size" 0.8 --scene Main --input "$work/extras.$size.txt"
  ) &
  wait
done
