# Runs InstructionCounts.cmake on a file of cases, with counts that
# FakeCallgrind.cmake makes up, and checks its verdict:
#
#   cmake -DCHECKER=<InstructionCounts.cmake> -DCASES=<file> [-DFIGURES=<file>]
#         -DEXPECT=pass|fail [-DMESSAGE=<regex>] -P CheckInstructionCounts.cmake
#
# A run that must fail must also print MESSAGE, so that it fails for the
# reason that the case is about.

cmake_minimum_required(VERSION 3.25)

set(figures "")
if(FIGURES)
  set(figures "-DFIGURES=${FIGURES}")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}"
    "-DVALGRIND=${CMAKE_COMMAND};-P;${CMAKE_CURRENT_LIST_DIR}/FakeCallgrind.cmake"
    "-DCASES=${CASES}" ${figures}
    -P "${CHECKER}"
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output
  RESULT_VARIABLE rc)
message("${output}")
if(EXPECT STREQUAL "pass" AND NOT rc EQUAL 0)
  message(FATAL_ERROR "the checker failed cases that are within their limits")
elseif(EXPECT STREQUAL "fail" AND rc EQUAL 0)
  message(FATAL_ERROR "the checker passed a case that it must fail")
elseif(EXPECT STREQUAL "fail" AND NOT output MATCHES "${MESSAGE}")
  message(FATAL_ERROR "the checker failed, but without saying \"${MESSAGE}\"")
endif()
