#!/bin/sh
# The Debian package built by CPack from this build folder: its name, fields, dependencies
# and files, that apt could install it here, and lintian's verdict.
# Usage: deb_test.sh CPACK BUILD_DIR VERSION
. "$(dirname "$0")/common.sh"
cpack=$1
build=$2
version=$3
arch=$(dpkg --print-architecture)

if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAILED: cpack"
  exit 1
fi
deb="$work/pkg/vizoviewer_${version}_${arch}.deb"
[ -f "$deb" ] || { ls "$work/pkg"; echo "FAILED: no $deb"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
check test "$(field Package)" = vizoviewer
check test "$(field Version)" = "$version"
check test "$(field Architecture)" = "$arch"
check test "$(field Section)" = video

# Libraries found by dpkg-shlibdeps, and what is loaded without being linked.
depends=$(field Depends | tr -d ' ' | tr ',' '\n' | sed 's/(.*//')
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6webenginewidgets6 libgstreamer1.0-0 libgstreamer-plugins-base1.0-0 \
  libsqlite3-0 gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad \
  gstreamer1.0-libav gstreamer1.0-pulseaudio\|gstreamer1.0-alsa fonts-liberation2 fonts-nanum; do
  printf '%s\n' "$depends" | grep -qx "$package" || failed "Depends lacks $package"
done

# The files: all below /usr, the programs, the menu entry, the metainfo, the icon, the pages.
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./||' >"$work/files"
check test -z "$(grep -v '^usr/' "$work/files")"
for file in usr/bin/vizoviewer usr/bin/vizoviewer-cli usr/lib/vizoviewer/modules/vizoviewer-browser.so \
  usr/share/applications/vizoviewer.desktop \
  usr/share/metainfo/example.orvanta.vizoviewer.metainfo.xml usr/share/icons/hicolor/scalable/apps/vizoviewer.svg \
  usr/share/icons/hicolor/48x48/apps/vizoviewer.png usr/share/man/man1/vizoviewer.1.gz \
  usr/share/man/man1/vizoviewer-cli.1.gz usr/share/doc/vizoviewer/copyright usr/share/doc/vizoviewer/changelog.gz; do
  grep -qx "$file" "$work/files" || failed "the package lacks $file"
done

# The changelog's newest entry is this version.
dpkg-deb -x "$deb" "$work/tree"
check test "$(zcat "$work/tree/usr/share/doc/vizoviewer/changelog.gz" | head -n 1)" \
  = "vizoviewer ($version) unstable; urgency=medium"

# apt could install it here: every dependency is known and satisfiable. That needs apt's
# package lists, which a machine whose packages all came preinstalled may lack.
if apt-cache policy gstreamer1.0-alsa 2>/dev/null | grep -q 'Candidate: [0-9]'; then
  apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log"
    failed "apt-get install --simulate"
  }
else
  echo "apt has no package lists (run apt-get update): the install simulation is left out"
fi

# lintian finds no error and no warning (informational tags are listed for the log).
lintian --display-level '>=info' --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || failed "lintian"
grep -v 'running with root privileges' "$work/lintian.log"
exit $fail
