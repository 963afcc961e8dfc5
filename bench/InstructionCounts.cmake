# Counts instructions with callgrind, which gives the same figure on every
# run of the same binary whatever else the machine is doing, and fails when
# a figure is over its limit.
#
#   cmake -DVALGRIND=<path> -DCASES=<file> [-DWITHOUT_LIBM=<path>|...]
#         -P InstructionCounts.cmake
#
# Each line of CASES is "label|limit|function|command|arg|...", where function
# is a callgrind --toggle-collect pattern (only that function and what it
# calls are counted) or empty to count the whole process, and limit is an
# instruction count or a ratio to the first line's figure written as "xR".
# The programs of WITHOUT_LIBM must not load the mathematics library, whose
# loading would be most of their start-up; ldd tells.

cmake_minimum_required(VERSION 3.25)

file(STRINGS "${CASES}" cases)
set(failed FALSE)
set(baseline "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(POP_FRONT fields label limit function)
  set(command ${fields})
  set(options --tool=callgrind --callgrind-out-file=/dev/null)
  if(function)
    list(APPEND options "--toggle-collect=${function}")
  endif()
  execute_process(
    COMMAND "${VALGRIND}" ${options} ${command}
    OUTPUT_QUIET
    ERROR_VARIABLE log
    RESULT_VARIABLE rc)
  if(NOT rc STREQUAL "0" OR NOT log MATCHES "Collected : ([0-9]+)")
    message(FATAL_ERROR "${label}: callgrind failed (${rc}):\n${log}")
  endif()
  set(count "${CMAKE_MATCH_1}")
  if(baseline STREQUAL "")
    set(baseline "${count}")
  endif()

  math(EXPR permille "${count} * 1000 / ${baseline}")
  math(EXPR whole "${permille} / 1000")
  math(EXPR frac "${permille} % 1000")
  string(LENGTH "${frac}" digits)
  math(EXPR missing "3 - ${digits}")
  string(REPEAT "0" ${missing} pad)
  string(PREPEND frac "${pad}")
  set(verdict "")
  set(ratio "")
  if(limit MATCHES "^x([0-9]+)\\.([0-9][0-9])$")
    # A ratio limit such as x1.25, compared in thousandths.
    math(EXPR bound "${CMAKE_MATCH_1} * 1000 + ${CMAKE_MATCH_2} * 10")
    set(ratio " (x${whole}.${frac} of the first)")
    if(permille GREATER bound)
      set(verdict "  OVER the limit ${limit}")
      set(failed TRUE)
    endif()
  elseif(limit MATCHES "^[0-9]+$" AND count GREATER limit)
    set(verdict "  OVER the limit ${limit}")
    set(failed TRUE)
  endif()
  message("${label}: ${count} instructions${ratio}${verdict}")
endforeach()

string(REPLACE "|" ";" programs "${WITHOUT_LIBM}")
foreach(program IN LISTS programs)
  # A static program is no dynamic executable to ldd, and loads nothing.
  execute_process(
    COMMAND ldd "${program}"
    OUTPUT_VARIABLE libraries
    ERROR_VARIABLE libraries)
  get_filename_component(name "${program}" NAME)
  if(libraries MATCHES "libm[.-]")
    message("ldd ${name}: loads the mathematics library  NOT ALLOWED\n${libraries}")
    set(failed TRUE)
  else()
    message("ldd ${name}: no mathematics library")
  endif()
endforeach()

if(failed)
  message(FATAL_ERROR "instruction counts over their limits, or a program that loads libm")
endif()
