# `make deb`: a Debian package of the installation, built by CPack into the
# build folder as quorvane_<version>_<arch>.deb. dpkg-shlibdeps finds the
# libraries the programs link; the rest of Depends is what they load at run
# time: a CJK font for the captions and the X11 platform plugin.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quorvane developers")
set(CPACK_PACKAGE_CONTACT "The Quorvane developers <developers@quorvane.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile map editor for 2D games")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Quorvane builds maps for 2D games by stamping cells of a tileset picture\n"
    "onto a grid, with the mouse and a few typed numbers. Maps are saved as\n"
    "24-bit BMP pictures; BMP, JPEG, GIF, icon, cursor, PCX and PNG pictures\n"
    "can be opened. A tileset of terrain, buildings, furniture, items and characters\n"
    "is built in. The user interface is in Chinese.\n"
    "\n"
    "The package also holds quorvane-picture, which tells which picture files\n"
    "the editor reads.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk, qt6-qpa-plugins")
# Runs natively on a Wayland desktop without an X display.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
