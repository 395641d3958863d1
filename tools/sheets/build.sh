#!/bin/sh
# Renders every review sheet of the models with the game's own renderer into docs/art/models/.
# Needs build/kickline (cmake --build build --target kickline), xvfb-run, ImageMagick, pngquant.
# usage: tools/sheets/build.sh [JOBS]
set -eu
repo=$(cd "$(dirname "$0")/../.." && pwd)
game="$repo/build/kickline"
jobs=${1:-6}
[ -x "$game" ] || { echo "build/kickline is missing: cmake -S . -B build -G Ninja && cmake --build build --target kickline" >&2; exit 1; }

root=$(mktemp -d /tmp/kickline-sheets.XXXXXX)
[ -n "${KEEP_CELLS:-}" ] || trap 'rm -rf "$root"' EXIT
mkdir -p "$root/assets"
for d in models textures skins sounds templates; do ln -s "$repo/assets/$d" "$root/assets/$d"; done
cp "$repo/assets/input.json" "$root/assets/input.json"

cd "$repo"
/usr/bin/python3 -m tools.sheets.plan "$root" "$repo"

# One run per cell, each in its own X server; the shot is the first frame (the clips are posed by speed).
export GAME="$game" ROOT="$root"
xargs -P "$jobs" -L 1 sh -c '
  xvfb-run -a -s "-screen 0 2000x1200x24" "$GAME" --root "$ROOT" --scene "$0" --size "$1" \
    --prefs "$ROOT/prefs-$0.json" --screenshot "$2" --screenshot-at 0 >"$ROOT/log-$0.txt" 2>&1 \
    || { echo "render failed: $0" >&2; cat "$ROOT/log-$0.txt" >&2; exit 255; }
' < "$root/jobs.txt"

/usr/bin/python3 -m tools.sheets.compose "$root" "$repo/docs/art/models"
