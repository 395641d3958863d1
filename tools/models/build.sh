#!/usr/bin/env bash
# Rebuilds every model, clip library, arena, effect and texture of the game, then the review
# sheets. Deterministic: the same sources give the same bytes.
set -euo pipefail
cd "$(dirname "$0")/../.."
py=/usr/bin/python3
[ -x "$py" ] || py=python3
"$py" -c "import numpy" 2>/dev/null || { echo "build: python3-numpy (Debian) is needed"; exit 1; }
"$py" -m tools.models.build
if [ "${1:-}" != "--no-preview" ]; then
  "$py" -m tools.models.preview
fi
