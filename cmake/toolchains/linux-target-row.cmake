# Finds the row of targets.txt that BREVIX_TARGET names (a cache variable,
# or else the environment's), and fails, listing the names that the table
# holds, when there is none. Both the toolchain file linux-target.cmake
# and the top-level CMakeLists.txt, before its project(), read this file:
# the check there stops the configuration with this one message, before
# CMake goes on to look for a compiler that a wrong name cannot give.
#
# Sets BREVIX_TARGET, and the row's columns: BREVIX_TARGET_TRIPLET,
# BREVIX_TARGET_QEMU, BREVIX_TARGET_LINK, BREVIX_TARGET_BYTE_ORDER.

if(NOT DEFINED BREVIX_TARGET)
  set(BREVIX_TARGET "$ENV{BREVIX_TARGET}")
endif()

file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/targets.txt" rows REGEX "^[a-z]")
set(names "")
unset(BREVIX_TARGET_TRIPLET)
foreach(row IN LISTS rows)
  string(REGEX MATCH "^([^ ]+) +([^ ]+) +([^ ]+) +([^ ]+) +([^ ]+) +(.+)$" fields "${row}")
  if(NOT fields)
    message(FATAL_ERROR "targets.txt: a row of fewer than six columns: ${row}")
  endif()
  list(APPEND names "${CMAKE_MATCH_1}")
  if(CMAKE_MATCH_1 STREQUAL BREVIX_TARGET)
    set(BREVIX_TARGET_TRIPLET "${CMAKE_MATCH_2}")
    set(BREVIX_TARGET_QEMU "${CMAKE_MATCH_3}")
    set(BREVIX_TARGET_LINK "${CMAKE_MATCH_4}")
    set(BREVIX_TARGET_BYTE_ORDER "${CMAKE_MATCH_5}")
  endif()
endforeach()
if(NOT DEFINED BREVIX_TARGET_TRIPLET)
  list(JOIN names " " names)
  # CMake writes its cache into the build folder even when the
  # configuration fails, and the preset names that folder after the
  # variable before any of this runs: say that it holds no build.
  set(left "")
  if(CMAKE_BINARY_DIR AND NOT EXISTS "${CMAKE_BINARY_DIR}/build.ninja"
      AND NOT EXISTS "${CMAKE_BINARY_DIR}/Makefile")
    string(CONCAT left " Nothing was configured: ${CMAKE_BINARY_DIR} holds CMake's "
      "cache alone, and may be removed.")
  endif()
  if(BREVIX_TARGET STREQUAL "")
    set(given "BREVIX_TARGET is not set, and must name a target of")
  else()
    set(given "BREVIX_TARGET is '${BREVIX_TARGET}', which names no target of")
  endif()
  message(FATAL_ERROR "${given} ${CMAKE_CURRENT_LIST_DIR}/targets.txt; "
    "give one of: ${names}.${left}")
endif()
