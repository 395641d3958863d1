#!/usr/bin/env bash
# The page's icons (favicon, home-screen and install icons) from icon.svg, into web/icons/.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../../web/icons"
mkdir -p "$out"
for size in 32 192 512; do
  name="icon-$size.png"
  [ "$size" = 32 ] && name="favicon-32.png"
  rsvg-convert -w "$size" -h "$size" "$here/icon.svg" -o "$out/$name"
done
# Maskable: the launcher crops to a circle or a squircle, so the mark sits in a padded square.
rsvg-convert -w 400 -h 400 "$here/icon.svg" -o "$out/.mark.png"
convert -size 512x512 xc:'#101014' "$out/.mark.png" -gravity center -composite "$out/icon-maskable-512.png"
rm -f "$out/.mark.png"
for f in "$out"/*.png; do pngquant --force --skip-if-larger --output "$f" 64 "$f" || true; done
