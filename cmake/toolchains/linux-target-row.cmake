# Finds the row of targets.txt that the cache variable BREVIX_TARGET
# names, as each target's preset, linux-<name>, gives it, and fails,
# listing the names that the table holds, when there is none. Both the
# toolchain file linux-target.cmake and the top-level CMakeLists.txt,
# before its project(), read this file: the check there stops the
# configuration with this one message, before CMake goes on to look for a
# compiler that a wrong name cannot give.
#
# Sets the row's columns: BREVIX_TARGET_TRIPLET, BREVIX_TARGET_QEMU,
# BREVIX_TARGET_LINK, BREVIX_TARGET_BYTE_ORDER.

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
  if("${BREVIX_TARGET}" STREQUAL "")
    set(given "BREVIX_TARGET is not set, and must name a target of")
  else()
    set(given "BREVIX_TARGET is '${BREVIX_TARGET}', which names no target of")
  endif()
  message(FATAL_ERROR "${given} ${CMAKE_CURRENT_LIST_DIR}/targets.txt; "
    "give one of: ${names}.")
endif()
