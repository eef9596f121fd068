#!/usr/bin/env bash
# Builds the Debian package from the build folder: scripts/make-deb.sh [BUILD_DIR]
# The package lands in BUILD_DIR as vizoviewer_<version>_<arch>.deb.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-"$root/build"}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$build"
cd "$build"
cpack -G DEB
ls -1 "$build"/vizoviewer_*.deb
