#!/usr/bin/env bash
# Installs what is missing, builds, and starts the viewer on CARD, or on a generated demo card.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"

card=${1:-}
if [[ -z "$card" ]]; then
  card="${XDG_CACHE_HOME:-$HOME/.cache}/vizoviewer/demo-card"
  "$root/tools/make-demo-card.sh" "$card"
fi
exec "$root/build/src/app/vizoviewer" --card "$card"
