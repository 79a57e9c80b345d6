# How the game installs (`cmake --install`) and its Debian package (`make package`).
# An installed game finds its files in ../share/waxmoor from its executable.

set(WAXMOOR_RELEASE_DATE 2024-06-01 CACHE STRING "Date of this version's release, YYYY-MM-DD")
set(WAXMOOR_MAINTAINER "The Waxmoor team <waxmoor@localhost>" CACHE STRING "Maintainer of the Debian package")

# The menu icon in the hicolor theme, rendered from the icon drawing at each usual size.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_drawing ${CMAKE_SOURCE_DIR}/assets/icon/Waxmoor.svg)
set(icon_pngs)
foreach(size 16 22 24 32 48 64 128 256 512)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/${WAXMOOR_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${icon_drawing}
    DEPENDS ${icon_drawing}
    VERBATIM)
  list(APPEND icon_pngs ${png})
endforeach()
add_custom_target(icons ALL DEPENDS ${icon_pngs})

configure_file(${CMAKE_CURRENT_LIST_DIR}/${WAXMOOR_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${WAXMOOR_APP_ID}.metainfo.xml @ONLY)

install(TARGETS waxmoor RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION share/waxmoor PATTERN STYLE.md EXCLUDE)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${WAXMOOR_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${WAXMOOR_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION share/icons/hicolor)
install(FILES ${icon_drawing} DESTINATION share/icons/hicolor/scalable/apps RENAME ${WAXMOOR_APP_ID}.svg)
install(FILES ${CMAKE_SOURCE_DIR}/assets/fonts/OFL.txt ${CMAKE_CURRENT_LIST_DIR}/SOUNDS.txt
        DESTINATION share/doc/waxmoor)

# The package depends on the runtime libraries the executable links (dpkg-shlibdeps finds
# them), never on the -dev packages it was built with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME waxmoor)
set(CPACK_PACKAGE_VENDOR "The Waxmoor team")
set(CPACK_PACKAGE_CONTACT "${WAXMOOR_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arcade game: guard the bee hive's honey from bugs in endless waves")
set(CPACK_PACKAGE_DESCRIPTION "A portrait arcade game for touch screens and the mouse. Bugs, caterpillars, \
flying bugs, spiders and two bosses come for the hive's honey in endless waves: tap them, slide across \
threads, send bees out for honey and fire the queen-bee power.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
