# Checks a built program's file: that it carries the texts of the
# arithmetic module, which is built into each program although neither
# calls it, and, where a limit is given, that it is no larger than that.
#
#   cmake -DPROGRAM=<path> [-DMAX_SIZE=<bytes>] -P CheckProgramFile.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED PROGRAM)
  message(FATAL_ERROR "PROGRAM is not set")
endif()

# One message of each group of routines, looked for among the file's runs
# of printable characters.
file(STRINGS "${PROGRAM}" strings)
foreach(text IN ITEMS
    "Happy 1 april! Rizud K. Zuzozirav (raruruzo)"
    "Error! No such triangular!"
    "One solution: %--10.2f"
    "All real numbers")
  string(FIND "${strings}" "${text}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${PROGRAM} does not hold the text '${text}'")
  endif()
endforeach()

if(DEFINED MAX_SIZE)
  file(SIZE "${PROGRAM}" size)
  if(size GREATER MAX_SIZE)
    message(FATAL_ERROR "${PROGRAM} is ${size} bytes, over its limit of ${MAX_SIZE}")
  endif()
  message("${PROGRAM}: ${size} bytes, limit ${MAX_SIZE}")
endif()
