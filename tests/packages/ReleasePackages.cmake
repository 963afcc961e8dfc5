# Makes the packages of the release preset as the README tells a user to:
# configures that preset in a folder of its own, builds it, which builds
# no test suite, and runs CPack there.
#
#   cmake -DSOURCE_DIR=<tree> -DBINARY_DIR=<folder> -DCPACK=<cpack> -P ReleasePackages.cmake

cmake_minimum_required(VERSION 3.25)

foreach(variable IN ITEMS SOURCE_DIR BINARY_DIR CPACK)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${BINARY_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BINARY_DIR}" --preset=release
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BINARY_DIR}" COMMAND_ERROR_IS_FATAL ANY)
# A release tree must hold no test: the README's way to the packages
# needs no test suite.
if(EXISTS "${BINARY_DIR}/CTestTestfile.cmake")
  message(FATAL_ERROR "the release tree ${BINARY_DIR} has tests: it builds a test suite")
endif()
execute_process(COMMAND "${CPACK}" WORKING_DIRECTORY "${BINARY_DIR}" COMMAND_ERROR_IS_FATAL ANY)
