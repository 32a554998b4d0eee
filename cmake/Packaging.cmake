# CPack: `cpack -G DEB` in a build tree makes a Debian package of what cmake --install puts in
# place (the program, its resources, the menu entry and the icon).
set(CPACK_PACKAGE_NAME "bubble")
set(CPACK_PACKAGE_VENDOR "Vantor")
set(CPACK_PACKAGE_CONTACT "${BUBBLE_CONTACT_MAIL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bubble shooter: aim, fire and pop groups of three coloured bubbles")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "bubble")
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vantor <${BUBBLE_CONTACT_MAIL}>")
# The shared libraries the program links (SDL2, curl, OpenSSL...) become the package's
# dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
