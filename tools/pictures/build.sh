#!/usr/bin/env bash
# Rebuilds every Kickline picture and the skins from the generator in this folder:
# SVG (Python) -> PNG (rsvg-convert) -> palette-reduced PNG (pngquant), then the contact sheet.
# Usage: tools/pictures/build.sh [NAME_FILTER]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
py=/usr/bin/python3            # Debian's Python, which has python3-numpy
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$py" "$here/generate.py" "$work" "${1:-}"
"$py" "$here/skins.py" "$root/assets/skins"

bake() {
  local svg="$1" out="$2" quant="$3" colours="$4"
  mkdir -p "$(dirname "$out")"
  rsvg-convert "$svg" -o "$out.tmp.png"
  if [ "$quant" = 1 ]; then
    # quality floor keeps gradients clean; if it cannot be met the full-colour PNG stays
    pngquant --force --skip-if-larger --speed 1 --strip --quality 70-98 --floyd=0.25 "$colours" \
      --output "$out" "$out.tmp.png" 2>/dev/null || cp "$out.tmp.png" "$out"
    rm -f "$out.tmp.png"
  else
    mv "$out.tmp.png" "$out"
  fi
}
export -f bake

cut -f1-4 "$work/manifest.tsv" | while IFS=$'\t' read -r svg out quant colours; do
  printf '%s\0%s\0%s\0%s\0' "$work/$svg" "$root/$out" "$quant" "$colours"
done | xargs -0 -n4 -P "$(nproc)" bash -c 'bake "$@"' _

if [ -z "${1:-}" ]; then
  "$here/contact_sheet.sh" "$work/manifest.tsv" "$root/docs/art/ui-sheet.png"
fi
echo "pictures: $(wc -l < "$work/manifest.tsv") built"
