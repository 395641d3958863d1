#!/usr/bin/env bash
# Rebuilds every scene, object template and state machine, and the scene catalogue assets/build.json.
# The scenes read the generated models (the arenas' lights, the showcase models' node paths): run
# after tools/models/build.sh. Deterministic: the same sources give the same bytes.
set -euo pipefail
cd "$(dirname "$0")/../.."
py=/usr/bin/python3
[ -x "$py" ] || py=python3
"$py" -m tools.scenes.catalogue
echo "scenes: $(grep -c '"name"' assets/build.json) in the catalogue"
