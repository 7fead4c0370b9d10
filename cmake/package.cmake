# cpack -G DEB: a Debian package of the install tree, its dependencies worked out from
# the binaries (dpkg-shlibdeps), the licence in its copyright file.
set(CPACK_PACKAGE_NAME quenvik)
set(CPACK_PACKAGE_VENDOR "The Quenvik developers")
set(CPACK_PACKAGE_CONTACT "The Quenvik developers <quenvik@quenvik.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "make thumbnail sheets of movies")
set(CPACK_PACKAGE_DESCRIPTION
  "Quenvik makes thumbnail sheets of movies: drop movie files and folders on its list,
set the look of the sheets, press Generate, and its sheet tool writes a JPEG grid of
frames with the movie's details beside each movie. The sheet tool also works on its
own as quenvik-sheet.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${QUENVIK_HOMEPAGE})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the binaries do not name: Qt's platform plugins (the window's connection to X11
# or Wayland) and the font the sheet tool's text uses by default.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-droid-fallback, qt6-translations-l10n")

# Debian's machine-readable copyright file, with the full licence text; installed where
# Debian packages keep it (by any install, so the licence always travels along).
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(STRIP "${license}" license)
while(license MATCHES "\n\n")
  string(REPLACE "\n\n" "\n.\n" license "${license}")
endwhile()
string(REPLACE "\n" "\n " license "${license}")
file(WRITE ${CMAKE_BINARY_DIR}/copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Quenvik
Source: ${QUENVIK_HOMEPAGE}

Files: *
Copyright: 2026 The Quenvik developers
License: GPL-3.0-or-later

License: GPL-3.0-or-later
 ${license}
")
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quenvik)

include(CPack)
