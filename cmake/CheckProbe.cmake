# Runs the probe program and checks that each section of its output has the
# digest that the project records, so that every target prints the same
# bytes for the same cases, bar the line ends.
#
#   cmake -DPROGRAM=<path> [-DEMULATOR=<list>] -DEXPECTED=<file>
#         -DWORK_DIR=<dir> [-DUPDATE=ON] -P CheckProbe.cmake
#
# EXPECTED holds one line per section, "<SHA-256>  <section name>", as
# sha256sum prints them. The output is kept in WORK_DIR, with line feeds
# alone, to compare with another target's. With UPDATE=ON the script
# writes EXPECTED from this run instead of checking it.

cmake_minimum_required(VERSION 3.25)

foreach(variable IN ITEMS PROGRAM EXPECTED WORK_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

get_filename_component(name "${PROGRAM}" NAME_WE)
set(actual "${WORK_DIR}/${name}.out")
execute_process(
  COMMAND ${EMULATOR} "${PROGRAM}"
  INPUT_FILE /dev/null
  OUTPUT_FILE "${actual}"
  RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${PROGRAM}: exit status '${status}', expected 0")
endif()

file(READ "${actual}" output)
string(REPLACE "\r\n" "\n" output "${output}")
file(WRITE "${actual}" "${output}")

# Each section starts with a line "== <name>" and runs to the next one.
set(digests "")
set(rest "${output}")
while(NOT rest STREQUAL "")
  if(NOT rest MATCHES "^== ([^\n]*)\n")
    message(FATAL_ERROR "${actual}: expected a section header, found:\n${rest}")
  endif()
  set(section "${CMAKE_MATCH_1}")
  string(LENGTH "== ${section}\n" header_length)
  string(SUBSTRING "${rest}" ${header_length} -1 after_header)
  string(FIND "${after_header}" "\n== " next)
  if(next EQUAL -1)
    set(body "${after_header}")
    set(rest "")
  else()
    math(EXPR body_length "${next} + 1")
    string(SUBSTRING "${after_header}" 0 ${body_length} body)
    string(SUBSTRING "${after_header}" ${body_length} -1 rest)
  endif()
  string(SHA256 digest "== ${section}\n${body}")
  string(APPEND digests "${digest}  ${section}\n")
endwhile()

if(UPDATE)
  file(WRITE "${EXPECTED}" "${digests}")
  message(STATUS "Wrote ${EXPECTED}")
  return()
endif()

file(READ "${EXPECTED}" expected)
if(NOT digests STREQUAL expected)
  # Names the sections that differ, or that are missing or extra.
  string(REGEX REPLACE "\n$" "" expected_lines "${expected}")
  string(REGEX REPLACE "\n$" "" printed_lines "${digests}")
  string(REPLACE "\n" ";" expected_lines "${expected_lines}")
  string(REPLACE "\n" ";" printed_lines "${printed_lines}")
  set(missing ${expected_lines})
  list(REMOVE_ITEM missing ${printed_lines})
  set(extra ${printed_lines})
  list(REMOVE_ITEM extra ${expected_lines})
  list(JOIN missing "\n  " missing)
  list(JOIN extra "\n  " extra)
  message(FATAL_ERROR "${PROGRAM} printed other sections than expected; its "
    "output is in ${actual}.\nExpected, not printed:\n  ${missing}\n"
    "Printed, not expected:\n  ${extra}")
endif()
