#!/bin/sh
# Renders every menu screen with the game itself under a virtual display (Xvfb, Mesa) into
# docs/art/screens/menu_*.png, at 1280 x 800 and 1920 x 1080.
# Run from the project root after building: tools/scenes/menu_screenshots.sh [build/kickline]
set -eu
bin=${1:-build/kickline}
out=docs/art/screens
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# shot NAME SIZE SCENE AT PREFS-JSON [INPUT-LINES]
# Clicks are written for 1280 x 800 and scaled to SIZE, as the classic menu's screen-scaled GUI is.
shot() {
  printf '%s' "$5" > "$work/prefs.json"
  printf '%b' "${6:-}" | awk -v size="$2" '
    BEGIN { split(size, s, "x"); sx = s[1] / 1280; sy = s[2] / 800 }
    $2 == "click" { printf "%s click %d %d\n", $1, $3 * sx + 0.5, $4 * sy + 0.5; next }
    { print }' > "$work/input.txt"
  xvfb-run -a -s "-screen 0 1920x1080x24" "$bin" --scene "$3" --size "$2" --prefs "$work/prefs.json" \
    --input "$work/input.txt" --screenshot "$work/shot.png" --screenshot-at "$4" >/dev/null 2>&1
  pngquant --force --quality 55-85 --output "$out/menu_$1_$2.png" "$work/shot.png"
}

fresh='{"version": 1, "int": {}, "float": {}, "string": {}}'
agreed='{"version": 1, "int": {"PolicyCheckDB": 1, "CashDB": 3500}, "float": {}, "string": {}}'
garage='0.3 tap PlayClick_Click\n'

for size in 1280x800 1920x1080; do
shot consent "$size" Startup 1.0 "$fresh"
shot garage_locked "$size" Main 1.5 "$agreed" "${garage}0.6 tap BikeRightBtn\n0.9 tap BikeRightBtn\n"
shot classic_select "$size" MenuClassic 2.0 "$agreed" '0.3 click 140 470\n0.8 click 768 218\n'
shot practice "$size" Testing 0.3 "$agreed"
shot store_title "$size" Main 0.5 "$agreed"
shot garage_owned "$size" Main 1.0 "$agreed" "$garage"
shot notice "$size" Main 1.3 "$agreed" "${garage}0.6 tap BikeRightBtn\n0.9 tap BikeBuyBtn\n"
shot extras "$size" Main 0.8 "$agreed" '0.3 tap ShowExtras\n'
shot loading "$size" Main 3.65 "$agreed" "${garage}0.6 tap BikeSelectBtn\n"
shot classic_title "$size" MenuClassic 0.5 "$agreed"
shot classic_help "$size" MenuClassic 0.8 "$agreed" '0.3 click 1200 90\n'
shot classic_quit "$size" MenuClassic 0.8 "$agreed" '0.3 key down Escape\n0.35 key up Escape\n'
shot classic_vs "$size" MenuClassic 2.0 "$agreed" '0.3 click 140 470\n0.8 click 768 218\n1.2 click 1100 650\n'
done
