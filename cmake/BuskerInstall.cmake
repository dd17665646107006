# Installing and packaging for Linux desktops.
#
#   bin/busker                                 the game
#   lib/busker/                                the modules it loads on first use
#   share/busker/                              default settings and the data files
#   share/applications/com.busker.game.desktop the menu entry
#   share/icons/hicolor/<n>x<n>/apps/          the icon, drawn by the game at build time
#   share/metainfo/com.busker.game.metainfo.xml
#
# The installed program finds the modules and the data from its own folder
# (../lib/busker, ../share/busker), so the prefix can be anything.

set(BUSKER_APP_ID com.busker.game)
set(BUSKER_RELEASE_DATE 2026-12-24)
set(BUSKER_HOMEPAGE "https://busker.example.org" CACHE STRING
    "Where the game is published; the store metadata links there and to its screenshot")
set(BUSKER_SCREENSHOT_URL "${BUSKER_HOMEPAGE}/screens/street-1.png")
set(BUSKER_DIST ${CMAKE_SOURCE_DIR}/dist/linux)

configure_file(${BUSKER_DIST}/${BUSKER_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${BUSKER_APP_ID}.metainfo.xml @ONLY)

install(TARGETS busker RUNTIME DESTINATION bin)
install(TARGETS busker_ffmpeg busker_curl busker_httplib busker_mixer LIBRARY DESTINATION lib/busker)
install(FILES ${BUSKER_DIST}/settings.json DESTINATION share/busker)
# The data files the game reads through its base path, in the same layout.
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION share/busker OPTIONAL)
install(FILES ${BUSKER_DIST}/${BUSKER_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/${BUSKER_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# The icon is the performer as the game draws him; the sanitizer build has
# no use for it, and a build for another CPU cannot run the game to draw it.
if(NOT BUSKER_SANITIZE AND NOT CMAKE_CROSSCOMPILING)
  add_executable(busker_icon src/app/icon/main.cpp)
  target_link_libraries(busker_icon PRIVATE busker_whole)
  set(icon_dir ${CMAKE_BINARY_DIR}/icons/hicolor)
  # The renderer needs a display; a build without one borrows Xvfb.
  add_custom_command(OUTPUT ${icon_dir}/512x512/apps/${BUSKER_APP_ID}.png
    COMMAND sh -c "if [ -n \"$DISPLAY\" ]; then exec \"$@\"; else exec xvfb-run -a -s '-screen 0 640x480x24' \"$@\"; fi"
            busker_icon $<TARGET_FILE:busker_icon> ${icon_dir} ${BUSKER_APP_ID}
    DEPENDS busker_icon
    COMMENT "Drawing the icon" VERBATIM)
  add_custom_target(busker_icons ALL DEPENDS ${icon_dir}/512x512/apps/${BUSKER_APP_ID}.png)
  install(DIRECTORY ${icon_dir} DESTINATION share/icons PATTERN scratch EXCLUDE)
  # Installed into a fresh prefix, moved, and played from another folder.
  add_test(NAME Install.InstalledGameRuns
           COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-install ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
  set_tests_properties(Install.InstalledGameRuns PROPERTIES LABELS desktop TIMEOUT 300 SKIP_RETURN_CODE 77)
endif()

# The menu entry and the store metadata as the desktops read them.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(DESKTOP_FILE_VALIDATE AND APPSTREAMCLI)
  add_test(NAME Desktop.EntryIsValid COMMAND ${DESKTOP_FILE_VALIDATE} ${BUSKER_DIST}/${BUSKER_APP_ID}.desktop)
  # --no-net: the screenshot is published with the release, not before.
  add_test(NAME Desktop.MetainfoIsValid
           COMMAND ${APPSTREAMCLI} validate --no-net --pedantic ${CMAKE_BINARY_DIR}/${BUSKER_APP_ID}.metainfo.xml)
  set_tests_properties(Desktop.EntryIsValid Desktop.MetainfoIsValid PROPERTIES LABELS desktop)
endif()

# make package: a .deb whose dependencies dpkg-shlibdeps reads from the
# program and its modules, plus what they open at run time without linking.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME busker)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The busker developers <busker@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D clicker game about a street performer")
set(CPACK_PACKAGE_DESCRIPTION
    "A street performer sits on a corner with a cup; passers-by stop to watch him and throw coins. Tap them, collect, and spend the coins in the shop.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BUSKER_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The modules are found from the program's folder, not the library path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
# The GL driver is opened, not linked. The font ships inside the package.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri")
include(CPack)
