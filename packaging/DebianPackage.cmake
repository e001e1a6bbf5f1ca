# The Debian package: `make package` (or `cpack -G DEB` in the build directory) writes
# zh958r_<version>_<arch>.deb. Its dependencies are computed by dpkg-shlibdeps from the libraries
# the binary links, never typed in by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zh958r)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The publisher is the copyright holder of LICENSE, as in the Windows installer's entry.
set(CPACK_PACKAGE_VENDOR "${ZH958R_PUBLISHER}")
set(CPACK_PACKAGE_CONTACT "${ZH958R_PUBLISHER} <zh958r@example.org>"
    CACHE STRING "Maintainer of the Debian package: name <address>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reverse Polish desktop calculator with a Russian interface")
# The long description; CPack puts the summary above it and indents it as dpkg wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Калькулятор Ж9-58Р works over a four-level stack X, Y, Z, T. A prefix key
gives every key a second function: logarithms, powers, trigonometry in
degrees or radians, square root, reciprocal, pi and the parallel connection.

Fourteen memory registers are always shown beside the keypad, and the
registers R, L, C and f compute a reactance, an inductance, a capacitance or
a resonance frequency from two known values. Numbers are copied to and
pasted from the clipboard.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program runs natively in a Wayland session only with Qt's Wayland platform plugin, which
# no library it links pulls in. It is recommended, not required: without it the program opens on
# the X display that a Wayland session provides through XWayland, and with no X display either
# it says in one line what to install.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Debian ships binaries without their debugging sections.
set(CPACK_STRIP_FILES ON)
# Only what `cmake --install` installs by default: the test driver stays out of the package.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
