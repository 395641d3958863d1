#!/usr/bin/env bash
# Checks the generated models: first what the game relies on (names, budgets, hit frames), then
# every .glb under assets/models with the official glTF validator (a pinned npm package kept in
# the git-ignored .tools/ folder). Fails when any check or any file has an error.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
py=/usr/bin/python3
[ -x "$py" ] || py=python3
(cd "$repo" && "$py" -m tools.models.check_assets)

version="2.0.0-dev.3.10"
pkg="$repo/.tools/node_modules/gltf-validator"

if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  echo "validate: node or npm is missing; SKIPPED"
  exit 0
fi
installed="$(node -p "require('$pkg/package.json').version" 2>/dev/null || true)"
if [ "$installed" != "$version" ]; then
  if ! npm install --silent --no-audit --no-fund --prefix "$repo/.tools" "gltf-validator@$version" >/dev/null 2>&1; then
    echo "validate: the npm registry cannot be reached to install gltf-validator@$version; SKIPPED"
    exit 0
  fi
fi
mapfile -t files < <(find "$repo/assets/models" -name '*.glb' | sort)
if [ ${#files[@]} -eq 0 ]; then
  echo "validate: no .glb files found"
  exit 1
fi
GLTF_VALIDATOR="$pkg" node "$repo/tools/models/validate.mjs" "${files[@]}"
