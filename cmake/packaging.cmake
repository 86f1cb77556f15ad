# Installing like a desktop program: the launcher in games/, its freedesktop entry, icons,
# AppStream metainfo, manual page and Debian documents in share/, and a Debian package of
# the same tree built by `cpack -G DEB`.

set(QUARN_APP_ID org.quarnlauncher.QuarnLauncher)
set(QUARN_DATA_DIR ${PROJECT_SOURCE_DIR}/data)
set(QUARN_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quarn-launcher)
set(QUARN_HOMEPAGE "https://quarnlauncher.invalid/" CACHE STRING "The project's home page, named in the metainfo")
# The metainfo's screenshots are the repository's docs/*.png, as served from here.
set(QUARN_SOURCE_URL "https://quarnlauncher.invalid/source/main" CACHE STRING
  "Where the repository's files are served, for the screenshots the metainfo names")

configure_file(${QUARN_DATA_DIR}/${QUARN_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${QUARN_APP_ID}.metainfo.xml @ONLY)

# Debian wants the manual page and the changelog compressed with gzip -9n: no name or time
# in the header, so that the same sources give the same package.
find_program(QUARN_POD2MAN pod2man REQUIRED)
find_program(QUARN_GZIP gzip REQUIRED)
set(QUARN_MAN_PAGE ${CMAKE_BINARY_DIR}/quarn-launcher.6.gz)
add_custom_command(OUTPUT ${QUARN_MAN_PAGE}
  COMMAND ${QUARN_POD2MAN} --section=6 --name=QUARN-LAUNCHER --center=Games
    --release=${PROJECT_VERSION} --date=2026-12-22
    ${QUARN_DATA_DIR}/quarn-launcher.6.pod ${CMAKE_BINARY_DIR}/quarn-launcher.6
  COMMAND ${QUARN_GZIP} -9nf ${CMAKE_BINARY_DIR}/quarn-launcher.6
  DEPENDS ${QUARN_DATA_DIR}/quarn-launcher.6.pod
  COMMENT "Writing the manual page quarn-launcher.6"
  VERBATIM)
set(QUARN_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${QUARN_CHANGELOG}
  COMMAND ${QUARN_GZIP} -9nc ${QUARN_DATA_DIR}/changelog > ${QUARN_CHANGELOG}
  DEPENDS ${QUARN_DATA_DIR}/changelog
  VERBATIM)
add_custom_target(quarn_documents ALL DEPENDS ${QUARN_MAN_PAGE} ${QUARN_CHANGELOG})

install(FILES ${QUARN_DATA_DIR}/${QUARN_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${QUARN_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# data/icons/hicolor mirrors the theme's own layout (32x32/apps, scalable/apps).
install(DIRECTORY ${QUARN_DATA_DIR}/icons/hicolor
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${QUARN_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The licence and its notice in Debian's machine-readable copyright format; the changelog
# is a native package's.
install(FILES ${QUARN_DATA_DIR}/copyright ${QUARN_CHANGELOG} DESTINATION ${QUARN_DOC_DIR})

set(CPACK_PACKAGE_NAME quarn-launcher)
set(CPACK_PACKAGE_VENDOR "The Quarn Launcher developers")
set(CPACK_PACKAGE_CONTACT "The Quarn Launcher developers <maintainers@quarnlauncher.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Start a DOOM engine with a chosen game, level and skill")
# Debian shows the description on 80-column terminals: no line longer than that.
set(CPACK_PACKAGE_DESCRIPTION
  "Quarn Launcher is a front-end for the Quarn DOOM engine: pick one of six DOOM
games, a level, a skill and a set of play, display, loading and demo options in
one tabbed window, and Launch Game starts quarn.exe from the game folder with
that command line. Open a game folder with it, or run quarn-launcher FOLDER.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Debian's own modes, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps reads the libraries the program links against and names the Debian
# packages that hold them (libqt6widgets6, libqt6gui6, libqt6core6, libstdc++6, libc6).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The engine and the IWADs that scripts/run plays with.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "chocolate-doom, freedoom")
include(CPack)
