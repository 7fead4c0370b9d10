# cpack -G DEB: a Debian package of the install tree, its dependencies worked out from
# the binaries (dpkg-shlibdeps), the licence in its copyright file.
set(CPACK_PACKAGE_NAME quenvik)
set(CPACK_PACKAGE_VENDOR "The Quenvik developers")
set(CPACK_PACKAGE_CONTACT "The Quenvik developers <quenvik@quenvik.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "make thumbnail sheets of movies")
# Lines within Debian's 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
  "Quenvik makes thumbnail sheets of movies: drop movie files and folders
on its list, set the look of the sheets, press Generate, and its sheet
tool writes a JPEG grid of frames with the movie's details beside each
movie. The sheet tool also works on its own as quenvik-sheet.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${QUENVIK_HOMEPAGE})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the binaries do not name: Qt's platform plugins (the window's connection to X11
# or Wayland), the font the sheet tool's text uses by default, and the condensed face the
# window's fixed places are made for where Tahoma is missing.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core, fonts-dejavu-extra")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-droid-fallback, qt6-translations-l10n")

# Debian's machine-readable copyright file, installed where Debian packages keep it (by any
# install, so the terms always travel along). The licence's full text is LICENSE in the
# source; on Debian it is in common-licenses, which the file points to.
file(WRITE ${CMAKE_BINARY_DIR}/copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Quenvik
Source: ${QUENVIK_HOMEPAGE}

Files: *
Copyright: 2026 The Quenvik developers
License: GPL-3+

License: GPL-3+
 This program is free software: you can redistribute it and/or modify
 it under the terms of the GNU General Public License as published by
 the Free Software Foundation, either version 3 of the License, or
 (at your option) any later version.
 .
 This program is distributed in the hope that it will be useful,
 but WITHOUT ANY WARRANTY; without even the implied warranty of
 MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.  See the
 GNU General Public License for more details.
 .
 You should have received a copy of the GNU General Public License
 along with this program.  If not, see <https://www.gnu.org/licenses/>.
 .
 On Debian systems, the complete text of the GNU General Public
 License version 3 can be found in \"/usr/share/common-licenses/GPL-3\".
")
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quenvik)

# The package's changelog, dated like the rest of the build and compressed as Debian's
# policy asks, and lintian's overrides. Only the package carries them (cpack runs the
# script while staging; file(INSTALL) puts them under its DESTDIR).
set(QUENVIK_DEB_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
file(WRITE ${CMAKE_BINARY_DIR}/debian/changelog.Debian
  "quenvik (${QUENVIK_DEB_VERSION}) unstable; urgency=medium

  * Release ${PROJECT_VERSION}.

 -- ${CPACK_PACKAGE_CONTACT}  ${QUENVIK_SOURCE_DATE_RFC2822}
")
set(changelog_gz ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND ${GZIP} -9nc ${CMAKE_BINARY_DIR}/debian/changelog.Debian > ${changelog_gz}
  DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.Debian
  COMMENT "Compressing the Debian changelog")
add_custom_target(quenvik_deb_changelog ALL DEPENDS ${changelog_gz})
file(WRITE ${CMAKE_BINARY_DIR}/debian/quenvik.lintian-overrides
  "quenvik: initial-upload-closes-no-bugs\n")
configure_file(${CMAKE_CURRENT_LIST_DIR}/package_stage.cmake.in
  ${CMAKE_BINARY_DIR}/debian/package_stage.cmake @ONLY)
set(CPACK_INSTALL_SCRIPTS ${CMAKE_BINARY_DIR}/debian/package_stage.cmake)
# Built with the programs, so that building only them (build.sh --programs) leaves
# nothing missing for an install or a package.
add_dependencies(quenvik quenvik_man_pages quenvik_deb_changelog)
# cpack dates the archive's members by SOURCE_DATE_EPOCH: the same date as the build's.
configure_file(${CMAKE_CURRENT_LIST_DIR}/package_config.cmake.in
  ${CMAKE_BINARY_DIR}/debian/package_config.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/debian/package_config.cmake)

include(CPack)
