#!/bin/bash
# The autoplay bot's match win rate against the opponent at each ladder "AttackTime" (2.5, 1.7, 0.9,
# 0.1): single matches of Levela0 from a store holding that value, one seed each. Run from the
# project root after a build: tools/scenes/balance.sh [RUNS]
set -euo pipefail
runs=${1:-20}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for a in 2.5 1.7 0.9 0.1; do
  won=0
  for seed in $(seq 1 "$runs"); do
    printf '{"version":1,"int":{},"float":{"AttackTime":%s},"string":{}}' "$a" > "$tmp/prefs.json"
    out=$(./build/kickline --headless --scene Levela0 --autoplay --matches 1 --seed "$seed" --seconds 1000 \
          --prefs "$tmp/prefs.json" 2>/dev/null | tail -1)
    case "$out" in *"won 1"*) won=$((won + 1)) ;; esac
  done
  echo "AttackTime $a: won $won of $runs"
done
