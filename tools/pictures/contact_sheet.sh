#!/usr/bin/env bash
# Contact sheet of every picture, small and labelled, grouped as in the manifest.
# Usage: contact_sheet.sh MANIFEST.tsv OUT.png
set -euo pipefail
manifest="$1"; out="$2"
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
montage=/usr/bin/montage; convert=/usr/bin/convert
font=/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf
title_font=/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf
# one montage per group, then stacked under a heading each
cut -f5 "$manifest" | awk '!seen[$0]++' > "$work/groups"
n=0
while IFS= read -r group; do
  n=$((n + 1))
  args=()
  while IFS=$'\t' read -r _ path _ _ g use size; do
    [ "$g" = "$group" ] || continue
    args+=(-label "$(basename "$path" .png)\n$size" "$root/$path")
  done < "$manifest"
  "$montage" -background '#2B2F3A' -fill '#E8E8E8' -font "$font" -pointsize 10 \
    "${args[@]}" -tile 10x -geometry '116x88+6+4' -texture "pattern:checkerboard" "$work/g$n.png" 2>/dev/null || \
  "$montage" -background '#2B2F3A' -fill '#E8E8E8' -font "$font" -pointsize 10 \
    "${args[@]}" -tile 10x -geometry '116x88+6+4' "$work/g$n.png"
  "$convert" "$work/g$n.png" -background '#12151C' -fill '#FFC23A' -font "$title_font" -pointsize 30 \
    -gravity northwest -splice 0x40 -annotate +12+4 "$group" "$work/s$n.png"
done < "$work/groups"
files=()
for i in $(seq 1 "$n"); do files+=("$work/s$i.png"); done
mkdir -p "$(dirname "$out")"
"$convert" "${files[@]}" -background '#12151C' -gravity northwest -append -strip "$out"
pngquant --force --skip-if-larger --quality 60-90 --output "$out" "$out" 2>/dev/null || true
