# Installing the game like any other: the binary, a menu entry, an icon made
# from the ship's own sprite, the manual page and the entry of software
# centres. `cpack` (or the target `package`) bundles the same files into a
# tarball, or with KESTRAVAL_DEBIAN_LAYOUT into a Debian package
# (scripts/package).
include(GNUInstallDirs)

option(KESTRAVAL_DEBIAN_LAYOUT "Lay the files out as a Debian package does: the game in games/, the manual page compressed, the copyright and changelog in share/doc; cpack makes a .deb" OFF)
set(KESTRAVAL_HOMEPAGE "https://kestraval.example.org/" CACHE STRING "The game's home page, for the package and software centres")
set(KESTRAVAL_SCREENSHOTS_URL "${KESTRAVAL_HOMEPAGE}screenshots/" CACHE STRING "Where the pictures of docs/ are published, for software centres")
set(KESTRAVAL_MAINTAINER "The Kestraval developers <kestraval@example.org>" CACHE STRING "Maintainer of the Debian package")
set(KESTRAVAL_APPSTREAM_ID org.example.kestraval)
set(KESTRAVAL_SUMMARY "Fly a command module with its lander from Earth to the Moon and back")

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

# The same pictures as one Windows icon file, which scripts/windows builds
# into kestraval.exe.
add_executable(kestraval_ico packaging/icon_file.cpp)
target_link_libraries(kestraval_ico PRIVATE PNG::PNG)
target_include_directories(kestraval_ico PRIVATE ${CMAKE_SOURCE_DIR})
set(KESTRAVAL_WINDOWS_ICON ${KESTRAVAL_ICON_DIR}/kestraval.ico)
add_custom_command(
  OUTPUT ${KESTRAVAL_WINDOWS_ICON}
  COMMAND kestraval_ico ${KESTRAVAL_WINDOWS_ICON} ${KESTRAVAL_ICONS}
  DEPENDS kestraval_ico ${KESTRAVAL_ICONS}
  COMMENT "Packing the Windows icon"
  VERBATIM)
add_custom_target(kestraval_windows_icon DEPENDS ${KESTRAVAL_WINDOWS_ICON})

set(KESTRAVAL_MAN_PAGE ${CMAKE_BINARY_DIR}/kestraval.6)
configure_file(packaging/kestraval.6.in ${KESTRAVAL_MAN_PAGE} @ONLY)

# The release: its version is the project's, its date that of the newest
# entry of the changelog, which must be this version's.
function(kestraval_release_date changelog result)
  file(STRINGS ${changelog} top LIMIT_COUNT 1)
  file(STRINGS ${changelog} trailer LIMIT_COUNT 1 REGEX "^ -- ")
  if(NOT top MATCHES "^kestraval \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "${changelog} begins with \"${top}\": give version ${PROJECT_VERSION} an entry at its top")
  endif()
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  if(trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(day ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_3})
    list(FIND months ${CMAKE_MATCH_2} month)
  endif()
  if(NOT DEFINED day OR month EQUAL -1)
    message(FATAL_ERROR "${changelog}: the newest entry's last line has no date: \"${trailer}\"")
  endif()
  math(EXPR month "${month} + 1")
  string(REGEX REPLACE "^([0-9])$" "0\\1" month ${month})
  string(REGEX REPLACE "^([0-9])$" "0\\1" day ${day})
  set(${result} ${year}-${month}-${day} PARENT_SCOPE)
endfunction()
kestraval_release_date(${CMAKE_SOURCE_DIR}/packaging/changelog KESTRAVAL_RELEASE_DATE)

set(KESTRAVAL_METAINFO ${CMAKE_BINARY_DIR}/${KESTRAVAL_APPSTREAM_ID}.metainfo.xml)
configure_file(packaging/kestraval.metainfo.xml.in ${KESTRAVAL_METAINFO} @ONLY)

if(KESTRAVAL_DEBIAN_LAYOUT)
  set(KESTRAVAL_INSTALL_GAMEDIR games)
else()
  set(KESTRAVAL_INSTALL_GAMEDIR ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS kestraval RUNTIME DESTINATION ${KESTRAVAL_INSTALL_GAMEDIR})
install(FILES packaging/kestraval.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KESTRAVAL_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS KESTRAVAL_ICON_SIZES)
  install(FILES ${KESTRAVAL_ICON_DIR}/kestraval-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME kestraval.png)
endforeach()
if(NOT KESTRAVAL_DEBIAN_LAYOUT)
  install(FILES ${KESTRAVAL_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  # Debian wants the manual page and the changelog compressed, and the
  # copyright beside the changelog.
  set(KESTRAVAL_DEBIAN_DIR ${CMAKE_BINARY_DIR}/debian)
  set(compressed ${KESTRAVAL_DEBIAN_DIR}/kestraval.6.gz ${KESTRAVAL_DEBIAN_DIR}/changelog.gz)
  set(plain ${KESTRAVAL_MAN_PAGE} ${CMAKE_SOURCE_DIR}/packaging/changelog)
  foreach(input output IN ZIP_LISTS plain compressed)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${KESTRAVAL_DEBIAN_DIR}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -P ${CMAKE_SOURCE_DIR}/packaging/gzip_file.cmake
      DEPENDS ${input} ${CMAKE_SOURCE_DIR}/packaging/gzip_file.cmake
      VERBATIM)
  endforeach()
  add_custom_target(kestraval_debian_files ALL DEPENDS ${compressed})
  install(FILES ${KESTRAVAL_DEBIAN_DIR}/kestraval.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${KESTRAVAL_DEBIAN_DIR}/changelog.gz packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kestraval)
endif()

set(CPACK_PACKAGE_NAME kestraval)
set(CPACK_PACKAGE_VENDOR "Kestraval")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${KESTRAVAL_SUMMARY})
set(CPACK_SOURCE_GENERATOR "")
if(NOT KESTRAVAL_DEBIAN_LAYOUT)
  set(CPACK_GENERATOR TGZ)
  set(CPACK_PACKAGE_FILE_NAME kestraval-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KESTRAVAL_MAINTAINER})
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KESTRAVAL_HOMEPAGE})
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The libraries the game links, as dpkg-shlibdeps finds them in the binary.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_PACKAGE_DESCRIPTION [=[
Kestraval is a real-time, two-dimensional space-flight game. Fly the
command module with its lander from the blue pad on Earth to the Moon,
separate within the red circle, land the lander on the green Moon pad,
lift off, dock with the command module, and bring the joined ship down on
the red pad on Earth.

Every flight can be recorded as it is flown and replayed exactly; the
headless host plays such a script without a window.]=])
endif()
include(CPack)
