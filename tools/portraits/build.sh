#!/usr/bin/env bash
# Renders every hero with the game's own renderer into tools/portraits/renders/ (transparent PNGs),
# which tools/pictures/ composes into the portraits, hero tiles, name plates and HUD faces.
# Needs the game binary (cmake --build build --target kickline) and Xvfb.
# Usage: tools/portraits/build.sh [--pictures]   (--pictures also rebuilds the hero pictures)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
py=/usr/bin/python3
game="${KICKLINE_BIN:-$root/build/kickline}"
out="$here/renders"
[ -x "$game" ] || { echo "portraits: no game binary at $game (build the kickline target first)" >&2; exit 1; }

studio="$(mktemp -d)"
trap 'rm -rf "$studio"' EXIT
mkdir -p "$studio/assets" "$studio/shots" "$out"
# the studio sees the real models and textures; only the scenes and the catalogue are its own
for d in models textures skins sounds templates; do ln -s "$root/assets/$d" "$studio/assets/$d"; done
[ -f "$root/assets/input.json" ] && ln -s "$root/assets/input.json" "$studio/assets/input.json"
cd "$root"
"$py" -m tools.portraits.scenes "$studio"

"$py" -m tools.portraits.shots | while read -r scene size at; do

  xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --root "$studio" --scene "$scene" --size "$size" \
    --prefs "$studio/prefs_$scene.json" --screenshot "$studio/shots/$scene.png" --screenshot-at "$at" \
    > "$studio/shots/$scene.log" 2>&1 || { cat "$studio/shots/$scene.log" >&2; exit 1; }
done

"$py" -m tools.portraits.matte "$studio/shots" "$out"
if [ "${1:-}" = "--pictures" ]; then
  "$root/tools/pictures/build.sh"
fi
