#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
#   scripts/test.sh              normal build in build/
#   scripts/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"

# Every tracked C++ source must already be in the project's format.
(cd "$root" && git ls-files -z '*.cpp' '*.h' 2>/dev/null | xargs -0 -r clang-format --dry-run --Werror) || {
  echo "Sources are not formatted: run clang-format -i on the files named above." >&2
  exit 1
}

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
# Window tests wait on a window manager and a shared X server; one that fails is run once more
# so a moment of load does not fail the suite (both runs are printed).
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 --repeat until-pass:2
