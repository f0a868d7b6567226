# Makes the game's icon from its own ship sprite: the headless game plays
# packaging/icon.script (after the keys into the flight) and writes the
# screen, and the picture tool cuts the 32 x 32 square around the ship out of
# it, with the black of space made transparent, at each size of the icon.
#
# cmake -DGAME=... -DPICTURE=... -DSOURCE_DIR=... -DOUTPUT_DIR=... -DSIZES="32;64" -P make_icon.cmake

file(READ ${SOURCE_DIR}/tests/data/enter_flight.script into_flight)
file(READ ${SOURCE_DIR}/packaging/icon.script pose)
file(MAKE_DIRECTORY ${OUTPUT_DIR})
file(WRITE ${OUTPUT_DIR}/icon.script "${into_flight}${pose}")

# A fixed clock, so that the run is the same every time.
execute_process(COMMAND ${GAME} --headless --script icon.script --clock 36000
  WORKING_DIRECTORY ${OUTPUT_DIR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the headless game could not draw the ship (status ${status})")
endif()

# The ship at heading 45 with its flame fills x 139..165, y 116..142.
foreach(size IN LISTS SIZES)
  math(EXPR scale "${size} / 32")
  execute_process(COMMAND ${PICTURE} ship.png kestraval-${size}.png --crop 136 113 32 32 --scale ${scale} --clear 0
    WORKING_DIRECTORY ${OUTPUT_DIR} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the icon of ${size} pixels could not be made (status ${status})")
  endif()
endforeach()
