#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
#   scripts/test.sh              normal build in build/
#   scripts/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"

build="$root/build"
extra=()
if [[ "${1:-}" == "--sanitize" ]]; then
  build="$root/build-asan"
  extra=(-DVIZO_SANITIZE=ON)
  # Leaks of the system libraries (fontconfig, GStreamer registry) are not ours to fix.
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
"$root/scripts/build.sh" "$build" "${extra[@]}"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
