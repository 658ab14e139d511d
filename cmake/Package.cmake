# `make package`: a Debian package of the install rules, made by CPack.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skeda)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Skeda maintainers <maintainers@users.noreply.c-seed-8f669776.example>"
    CACHE STRING "The package's maintainer")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's wayland platform is a plugin no binary links: without it Qt falls back to xcb on a Wayland
# desktop. The libraries the binaries link are added to it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-wayland")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn tabular text into repetitive text for another program")
# The extended description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Skeda turns the rows of a copied table into program code, SQL statements,
configuration or keystrokes. Each line is cut into fields that fill a
template, with constants, a running counter and tab stops, between a lead-in
and a lead-out. The result goes to an output box with five buffers, to an
export file, or is typed as keystrokes into another application's window.
.
The command skeda-convert runs the same conversion in scripts and pipelines.")
include(CPack)
