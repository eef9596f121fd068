#!/bin/sh
# `cmake --install` into a scratch DESTDIR: exactly the expected files, a valid desktop entry
# and AppStream metainfo that agree with what is installed, icons of the sizes their folders
# name, and manual pages that man reads without a warning.
# Usage: install_tree_test.sh CMAKE BUILD_DIR
. "$(dirname "$0")/common.sh"
cmake=$1
build=$2
root="$work/root"
usr="$root/usr"
sizes="16 22 24 32 48 64 128 256"
metainfo=share/metainfo/example.orvanta.vizoviewer.metainfo.xml

if ! DESTDIR="$root" "$cmake" --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAILED: cmake --install"
  exit 1
fi

# Exactly these files, all below the prefix.
{
  echo bin/vizoviewer
  echo bin/vizoviewer-cli
  echo lib/vizoviewer/modules/vizoviewer-browser.so
  echo share/applications/vizoviewer.desktop
  echo share/doc/vizoviewer/changelog.gz
  echo share/doc/vizoviewer/copyright
  for size in $sizes; do echo "share/icons/hicolor/${size}x${size}/apps/vizoviewer.png"; done
  echo share/icons/hicolor/scalable/apps/vizoviewer.svg
  echo share/man/man1/vizoviewer-cli.1.gz
  echo share/man/man1/vizoviewer.1.gz
  echo "$metainfo"
} | LC_ALL=C sort >"$work/expected"
(cd "$usr" && find . -type f -o -type l) | sed 's|^\./||' | LC_ALL=C sort >"$work/installed"
check diff -u "$work/expected" "$work/installed"
check test "$(ls -A "$root")" = usr
check test -x "$usr/bin/vizoviewer"
check test -x "$usr/bin/vizoviewer-cli"

# The desktop entry: valid, starting an installed program with the installed icon.
desktop="$usr/share/applications/vizoviewer.desktop"
check desktop-file-validate "$desktop"
check test -z "$(desktop-file-validate "$desktop")"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
check test -x "$usr/bin/${exec_line%% *}"
check test "${exec_line#* }" = "%f"
icon=$(sed -n 's/^Icon=//p' "$desktop")
check test -f "$usr/share/icons/hicolor/scalable/apps/$icon.svg"

# Each PNG is as large as its folder says (width and height from the PNG header).
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'; }
for size in $sizes; do
  png="$usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"
  check test "$(png_size "$png")" = "${size}x${size}"
done

# The metainfo: valid on its own and together with the installed desktop entry and icon.
check appstreamcli validate --no-net "$usr/$metainfo"
check grep -q "<launchable type=\"desktop-id\">vizoviewer.desktop</launchable>" "$usr/$metainfo"
for binary in $(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$usr/$metainfo"); do
  check test -x "$usr/bin/$binary"
done
check appstreamcli validate-tree --no-net "$root"

# The manual pages format without a warning (the check Debian's lintian makes).
for page in vizoviewer vizoviewer-cli; do
  file="$usr/share/man/man1/$page.1.gz"
  LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$file" >/dev/null 2>"$work/man.err"
  if test -s "$work/man.err"; then
    cat "$work/man.err"
    failed "man warns about $page.1"
  fi
done
exit $fail
