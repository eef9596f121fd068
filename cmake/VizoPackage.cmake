# The Debian package, built from the build folder with `cpack -G DEB` (see scripts/make-deb.sh).
# Library dependencies come from dpkg-shlibdeps; what the programs load at run time without
# linking to it (GStreamer plugins, Qt plugins, fonts) is named here.
set(CPACK_PACKAGE_NAME vizoviewer)
set(CPACK_PACKAGE_VENDOR Orvanta)
set(CPACK_PACKAGE_CONTACT "VizoViewer developers <vizoviewer@orvanta.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dash camera memory card viewer")
set(CPACK_PACKAGE_DESCRIPTION
    "VizoViewer plays the recordings of a two-channel car dash camera from its
memory card. It lists the card's recordings by kind and date, plays front and
rear video side by side, and shows the car's position, speed and G-sensor
values in step with the video. Bookmarks and memos are kept on the card.
.
The package also holds vizoviewer-cli, which does the same card, store, player
and settings work without a window, for scripts.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${VIZO_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, gstreamer1.0-libav, \
gstreamer1.0-pulseaudio | gstreamer1.0-alsa, fonts-liberation2, fonts-nanum")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

include(CPack)
