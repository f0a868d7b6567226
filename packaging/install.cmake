# Installing the game like any other: the binary, a menu entry, an icon made
# from the ship's own sprite, and the manual page. `cpack` (or the target
# `package`) bundles the same files into a tarball.
include(GNUInstallDirs)

# Crops and scales the game's palette PNGs: the icon here, the README's
# pictures in scripts/screenshots.
add_executable(kestraval_picture packaging/picture_tool.cpp)
target_link_libraries(kestraval_picture PRIVATE PNG::PNG)

set(KESTRAVAL_ICON_DIR ${CMAKE_BINARY_DIR}/icon)
set(KESTRAVAL_ICON_SIZES 32 64 128 256)
set(KESTRAVAL_ICONS)
foreach(size IN LISTS KESTRAVAL_ICON_SIZES)
  list(APPEND KESTRAVAL_ICONS ${KESTRAVAL_ICON_DIR}/kestraval-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${KESTRAVAL_ICONS}
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:kestraval> -DPICTURE=$<TARGET_FILE:kestraval_picture>
          -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DOUTPUT_DIR=${KESTRAVAL_ICON_DIR}
          "-DSIZES=${KESTRAVAL_ICON_SIZES}" -P ${CMAKE_SOURCE_DIR}/packaging/make_icon.cmake
  DEPENDS kestraval kestraval_picture ${CMAKE_SOURCE_DIR}/packaging/make_icon.cmake
          ${CMAKE_SOURCE_DIR}/packaging/icon.script ${CMAKE_SOURCE_DIR}/tests/data/enter_flight.script
  COMMENT "Drawing the icon from the ship's sprite"
  VERBATIM)
add_custom_target(kestraval_icon ALL DEPENDS ${KESTRAVAL_ICONS})

set(KESTRAVAL_MAN_PAGE ${CMAKE_BINARY_DIR}/kestraval.6)
configure_file(packaging/kestraval.6.in ${KESTRAVAL_MAN_PAGE} @ONLY)

install(TARGETS kestraval RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/kestraval.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS KESTRAVAL_ICON_SIZES)
  install(FILES ${KESTRAVAL_ICON_DIR}/kestraval-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME kestraval.png)
endforeach()
install(FILES ${KESTRAVAL_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR TGZ)
set(CPACK_PACKAGE_NAME kestraval)
set(CPACK_PACKAGE_VENDOR "Kestraval")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Fly a command module with its lander from Earth to the Moon and back")
set(CPACK_PACKAGE_FILE_NAME kestraval-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
