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
# The older menus of the Extras list.
shot extras_older "$size" Main 0.9 "$agreed" '0.3 tap ShowExtras\n0.6 tap NextPage\n'
shot duo_title "$size" MenuDuo 0.5 "$agreed"
shot duo_select "$size" MenuDuo 1.5 "$agreed" '0.5 click 385 436\n1.0 click 468 582\n'
shot duo_vs "$size" MenuDuo 3.0 "$agreed" '0.5 click 385 436\n1.0 click 310 703\n'
shot five_title "$size" MenuFive 0.5 "$agreed"
shot five_select "$size" MenuFive 1.5 "$agreed" '0.5 click 947 560\n1.0 click 800 252\n'
shot five_quit "$size" MenuFive 0.8 "$agreed" '0.3 key down Escape\n0.35 key up Escape\n'
shot paint_main "$size" MenuPaint 1.0 "$agreed"
shot paint_colour "$size" MenuPaint 2.0 "$agreed" '0.8 click 280 394\n1.5 click 338 418\n'
shot paint_opponent "$size" MenuPaint 3.5 "$agreed" '0.8 click 280 394\n1.8 click 200 556\n'
done
