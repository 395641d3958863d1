#!/usr/bin/env bash
# Rebuilds every Kickline picture and the GUI skins from the generator in this folder:
# SVG (Python) -> PNG (rsvg-convert) -> palette-reduced PNG (pngquant: 64, 128 or up to 256 colours)
# -> recompressed (advpng); then, on a full build,
# removes pictures that are no longer generated, and renders the contact sheet and the mock-ups.
# Usage: tools/pictures/build.sh [NAME_FILTER]   (a filter rebuilds only matching pictures)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
py=/usr/bin/python3            # Debian's Python (python3-numpy lives there, not in other Pythons)
filter="${1:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$root"

"$py" -m tools.pictures.generate "$work" "$filter"
"$py" -m tools.pictures.skins "$root/assets/skins"

bake() {
  local svg="$1" out="$2" quant="$3" colours="$4"
  mkdir -p "$(dirname "$out")"
  rsvg-convert "$svg" -o "$out.tmp.png"
  if [ "$quant" = 1 ]; then
    # light dithering keeps gradients smooth without the noise that bloats the files.
    # Fewer colours where they leave the picture as it looks: the first of 64 and 128 that pngquant
    # still scores 95 or more (below that smooth shading starts to band), when its file is the
    # smaller; else the picture's own number. If that misses the quality floor the full-colour PNG stays
    local pq=(pngquant --force --skip-if-larger --speed 1 --strip --floyd=0.25)
    "${pq[@]}" --quality 70-98 "$colours" --output "$out" "$out.tmp.png" 2>/dev/null || cp "$out.tmp.png" "$out"
    for c in 64 128; do
      [ "$c" -lt "$colours" ] || continue
      if "${pq[@]}" --quality 95-98 "$c" --output "$out.few.png" "$out.tmp.png" 2>/dev/null; then
        if [ "$(stat -c %s "$out.few.png")" -lt "$(stat -c %s "$out")" ]; then mv "$out.few.png" "$out"; fi
        break
      fi
    done
    rm -f "$out.few.png" "$out.tmp.png"
  else
    mv "$out.tmp.png" "$out"
  fi
  # The same pixels, deflated harder (the browser build downloads every picture).
  if command -v advpng >/dev/null 2>&1; then advpng -z -4 -q "$out"; fi
}
export -f bake

cut -f1-4 "$work/manifest.tsv" | while IFS=$'\t' read -r svg out quant colours; do
  printf '%s\0%s\0%s\0%s\0' "$work/$svg" "$root/$out" "$quant" "$colours"
done | xargs -0 -n4 -P "$(nproc)" bash -c 'bake "$@"' _

if [ -z "$filter" ]; then
  # drop pictures of ours that the generator no longer makes
  cut -f2 "$work/manifest.tsv" | sort > "$work/wanted"
  (cd "$root" && find assets/textures/ui assets/textures/hud assets/textures/screens -name '*.png' | sort) \
    > "$work/present"
  comm -13 "$work/wanted" "$work/present" | while read -r stale; do rm -f "$root/$stale"; echo "removed $stale"; done
  "$here/contact_sheet.sh" "$work/manifest.tsv" "$root/docs/art/ui-sheet.png"
  mkdir -p "$work/mock" "$root/docs/art/mockups"
  "$py" -m tools.pictures.mockups "$root" "$work/mock"
  for s in "$work"/mock/*.svg; do
    png="$root/docs/art/mockups/$(basename "$s" .svg).png"
    rsvg-convert "$s" -o "$png"
    pngquant --force --skip-if-larger --quality 60-90 --floyd=0.25 --output "$png" "$png" 2>/dev/null || true
  done
  total=$(cd "$root" && cat $(cut -f2 "$work/manifest.tsv") | wc -c)
  "$py" -m tools.pictures.catalogue "$work/manifest.tsv" "$root" "$total" > "$root/docs/art/catalogue.md"
  echo "pictures: $(wc -l < "$work/manifest.tsv") built, $total bytes in all"
else
  echo "pictures: $(wc -l < "$work/manifest.tsv") rebuilt"
fi
