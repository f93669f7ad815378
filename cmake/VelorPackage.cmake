# `cpack -G DEB` in a build folder makes the Debian package of the three programs.
set(CPACK_PACKAGE_NAME velor)
set(CPACK_PACKAGE_VENDOR "The Velor developers")
set(CPACK_PACKAGE_CONTACT "${VELOR_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VELOR_DEBIAN_REVISION})
set(CPACK_PACKAGE_HOMEPAGE_URL "https://velor.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration tool for the ZK400 three-relay time switch")
# One string: a list here would be joined with ";" into the control file. Lines of at
# most 80 characters; the summary above goes before them.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Velor prepares the configuration of a ZK400 programmable time switch and\n"
    "reads and writes it over a serial line. The package holds the desktop\n"
    "program (velor), the command-line tool (velor-cli) and a device simulator\n"
    "(zk400-sim).")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
# The Polish texts of Qt's own dialogs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
