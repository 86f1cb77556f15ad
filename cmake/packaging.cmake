# Installing like a desktop program: the launcher in bin/, its freedesktop entry, icons and
# AppStream metainfo in share/, and a Debian package of the same tree built by `cpack -G DEB`.

include(GNUInstallDirs)

set(QUARN_APP_ID org.quarnlauncher.QuarnLauncher)
set(QUARN_DATA_DIR ${PROJECT_SOURCE_DIR}/data)

install(FILES ${QUARN_DATA_DIR}/${QUARN_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUARN_DATA_DIR}/${QUARN_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# data/icons/hicolor mirrors the theme's own layout (32x32/apps, scalable/apps).
install(DIRECTORY ${QUARN_DATA_DIR}/icons/hicolor
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quarn-launcher)

set(CPACK_PACKAGE_NAME quarn-launcher)
set(CPACK_PACKAGE_VENDOR "The Quarn Launcher developers")
set(CPACK_PACKAGE_CONTACT "The Quarn Launcher developers <maintainers@quarnlauncher.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Start a DOOM engine with a chosen game, level and skill")
set(CPACK_PACKAGE_DESCRIPTION
  "Quarn Launcher is a front-end for the Quarn DOOM engine: pick one of six DOOM games, a
level, a skill and a set of play, display, loading and demo options in one tabbed window,
and Launch Game starts quarn.exe from the current folder with that command line.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps reads the libraries the program links against and names the Debian
# packages that hold them (libqt6widgets6, libqt6gui6, libqt6core6, libstdc++6, libc6).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
