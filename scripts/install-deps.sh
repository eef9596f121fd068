#!/usr/bin/env bash
# Installs the Debian packages VizoViewer needs to build, run and test.
# Only what is missing is installed, so running it again is cheap.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-webengine-dev libgl-dev libxcb1-dev
  libqt6svg6 qt6-image-formats-plugins
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  gstreamer1.0-tools gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-plugins-bad gstreamer1.0-libav
  libsqlite3-dev librapidxml-dev libcli11-dev libjs-leaflet libyuv-dev
  # fontconfig started on a thread of its own at start-up
  libfontconfig-dev
  googletest libgtest-dev
  xvfb xauth fonts-liberation2 fonts-nanum fonts-dejavu-core
  # window tests run under a window manager too, and click through the X server
  openbox xdotool
  ffmpeg ccache clang-format
  # printed reports checked page by page (pdfinfo, pdftoppm)
  poppler-utils
  # outside readers the tests check our telemetry and exports against (never run by the viewer)
  libimage-exiftool-perl gpsbabel libxml2-utils
  # the Debian package and the checks of what is installed
  dpkg-dev desktop-file-utils appstream lintian man-db
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}" >&2
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
