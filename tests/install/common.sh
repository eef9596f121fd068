# Sourced by the install tests: a scratch folder removed on exit, a home and XDG folders of
# its own so nothing touches the user's, and check/fail helpers. The script ends with
# `exit $fail`.
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
  XDG_CACHE_HOME="$work/home/cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen
fail=0
check() { if ! "$@"; then echo "FAILED: $*"; fail=1; fi; }
failed() { echo "FAILED: $*"; fail=1; }
