# The Debian package (cpack -G DEB, or scripts/package): what cmake --install
# puts under /usr. Its dependencies are computed from the libraries the program,
# our private libraries and the tools link (dpkg-shlibdeps); the few things
# loaded at run time without being linked (Qt's platform and picture plug-ins)
# are named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME toviplan)
set(CPACK_PACKAGE_VENDOR "Toviplan Developers")
set(CPACK_PACKAGE_CONTACT "Toviplan Developers <dev@toviplan.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Toviplan keeps training and diet in one place: workouts and meals on a calendar, \
an exercise and food library, daily statistics in the user's units, reports over date \
ranges and photo albums. Several people keep separate, password-protected profiles on \
one computer account, and everything stays on the machine.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://toviplan.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Our libraries are private (no shlibs file of their own): dpkg-shlibdeps
# finds them here and leaves them out of the dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    ${CMAKE_BINARY_DIR}/${TOVI_LIB_SUBDIR} ${CMAKE_BINARY_DIR}/${TOVI_SHARE_SUBDIR}/tools)
# Needed without being linked: the X11 platform plug-in (the SVG plug-ins come
# with libqt6svg6, which is linked). Welcome: the picture formats of the albums
# beyond those built into Qt, Qt's own translations, and xdg-open for web links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins, qt6-translations-l10n, xdg-utils")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
