# Counts instructions with callgrind, which gives the same figure on every
# run of the same binary whatever else the machine is doing, and fails when
# a figure is over its limit.
#
#   cmake -DVALGRIND=<command> -DCASES=<file> [-DWITHOUT_LIBM=<path>|...]
#         [-DFIGURES=<file>] -P InstructionCounts.cmake
#
# VALGRIND is valgrind's path, or a list that makes a command standing in
# for it. Each line of CASES is "label|limit|function|command|arg|...",
# where function is a callgrind --toggle-collect pattern (only that function
# and what it calls are counted) or empty to count the whole process, and
# limit is an instruction count, such as 500, or a ratio to the first
# line's figure, such as x1.05. Any other limit fails, and so does a count
# of 0, which is what a pattern that matches no function counts: each case
# is checked, or the run fails. The programs of WITHOUT_LIBM must not load
# the mathematics library, whose loading would be most of their start-up;
# ldd tells. Where FIGURES has a table row whose first cell is a case's
# label (code quotes aside) and whose second is an exact figure, such as
# 6,088,536, the count must be that figure, so that the document keeps
# giving what the build counts; a figure given as "about ..." is not
# checked.

cmake_minimum_required(VERSION 3.25)

file(STRINGS "${CASES}" cases)
set(failed FALSE)

# The document's exact figures, as given_<label> = the figure without its
# commas.
if(DEFINED FIGURES)
  get_filename_component(figures_name "${FIGURES}" NAME)
  file(STRINGS "${FIGURES}" rows REGEX "^\\| [^|]+ \\| [0-9,]+ \\|")
  foreach(row IN LISTS rows)
    string(REGEX MATCH "^\\| ([^|]+) \\| ([0-9,]+) \\|" row "${row}")
    string(REPLACE "`" "" label "${CMAKE_MATCH_1}")
    string(REPLACE "," "" figure "${CMAKE_MATCH_2}")
    set("given_${label}" "${figure}")
  endforeach()
endif()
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
    COMMAND ${VALGRIND} ${options} ${command}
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

  set(verdict "")
  set(ratio "")
  if(count EQUAL 0)
    set(verdict "  NOTHING COUNTED: no function matches ${function}, or the command ran none")
    set(failed TRUE)
  elseif(limit MATCHES "^x([0-9]+)(\\.([0-9]+))?$" AND baseline EQUAL 0)
    set(verdict "  NO FIGURE to compare with: the first line counted nothing")
    set(failed TRUE)
  elseif(limit MATCHES "^x([0-9]?[0-9]?[0-9])(\\.([0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]))?$")
    # A ratio limit such as x1.05, whole.fraction, compared exactly in
    # integers: count / baseline <= (whole * 10^d + fraction) / 10^d, where
    # d is the number of the fraction's digits. Three digits of whole and
    # six of fraction keep every product within 64 bits.
    set(whole "${CMAKE_MATCH_1}")
    set(fraction "${CMAKE_MATCH_3}")
    string(LENGTH "${fraction}" digits)
    string(REPEAT "0" ${digits} zeros)
    set(scale "1${zeros}")
    math(EXPR scaled_count "${count} * ${scale}")
    math(EXPR scaled_bound "(${whole} * ${scale} + 0${fraction}) * ${baseline}")
    # The ratio is shown in thousandths, rounded.
    math(EXPR permille "(${count} * 2000 + ${baseline}) / (2 * ${baseline})")
    math(EXPR shown_whole "${permille} / 1000")
    math(EXPR shown_frac "${permille} % 1000 + 1000")
    string(SUBSTRING "${shown_frac}" 1 3 shown_frac)
    set(ratio " (x${shown_whole}.${shown_frac} of the first)")
    if(scaled_count GREATER scaled_bound)
      set(verdict "  OVER the limit ${limit}")
      set(failed TRUE)
    endif()
  elseif(limit MATCHES "^[0-9]+$")
    if(count GREATER limit)
      set(verdict "  OVER the limit ${limit}")
      set(failed TRUE)
    endif()
  else()
    set(verdict "  UNKNOWN LIMIT \"${limit}\": write a count such as 500 or a ratio such as x1.05")
    set(failed TRUE)
  endif()
  if(DEFINED "given_${label}" AND NOT count EQUAL "${given_${label}}")
    string(APPEND verdict "  NOT AS ${figures_name} SAYS, ${given_${label}}")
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
  message(FATAL_ERROR "instruction counts over their limits, counting nothing, with no limit that is understood or other than ${figures_name} says, or a program that loads libm")
endif()
