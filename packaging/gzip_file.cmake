# Compresses a file as Debian packages want it: gzip at its best, with no
# name or time stamp inside, so the same input always gives the same bytes.
# The result is written beside OUTPUT and renamed into place when whole.
#
# cmake -DINPUT=... -DOUTPUT=... -P gzip_file.cmake

set(partial "${OUTPUT}.partial")
execute_process(COMMAND gzip -9 -n -c "${INPUT}" OUTPUT_FILE "${partial}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${partial}")
  message(FATAL_ERROR "gzip could not compress ${INPUT} (status ${status})")
endif()
file(RENAME "${partial}" "${OUTPUT}")
