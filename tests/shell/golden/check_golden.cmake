# Runs one kept key sequence with --trace and compares the transcript with
# the reviewed one beside it. Sequences must not hold ";" (a CMake list).
#   cmake -DKELVORA=<exe> -DKEYS=<file.keys> [-DUPDATE=ON] -P check_golden.cmake
file(READ ${KEYS} sequence)
string(REGEX REPLACE "\n$" "" sequence "${sequence}")
string(REGEX REPLACE "\\.keys$" ".expected" expected_file "${KEYS}")
execute_process(COMMAND ${KELVORA} --keys "${sequence}" --trace
                OUTPUT_VARIABLE actual RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kelvora exited with ${status}")
endif()
if(UPDATE)
  file(WRITE ${expected_file} "${actual}")
  return()
endif()
file(READ ${expected_file} expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "transcript differs from ${expected_file}:\n${actual}")
endif()
