# CPack: `cpack -G DEB` in a build tree makes a Debian package of what cmake --install puts in
# place. scripts/package configures the `package` preset for it: the program in /usr/games,
# Debian's hardening flags.
set(CPACK_PACKAGE_NAME "bubble")
set(CPACK_PACKAGE_VENDOR "Vantor")
set(CPACK_PACKAGE_CONTACT "${BUBBLE_CONTACT_MAIL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual bubble-shooter game with 400 levels and an endless mode")
set(CPACK_PACKAGE_DESCRIPTION_FILE "${CMAKE_SOURCE_DIR}/platform/desktop/package/description.txt")
set(CPACK_PACKAGE_HOMEPAGE_URL "${BUBBLE_HOMEPAGE_URL}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "bubble")
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vantor <${BUBBLE_CONTACT_MAIL}>")
# The shared libraries the program links (SDL2, nettle...) become the package's dependencies;
# the two it loads when first needed (the mixer for sound, libcurl for the network) are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, libcurl4")
set(CPACK_STRIP_FILES ON)
include(CPack)
