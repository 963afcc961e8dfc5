# Cross-compiles for one of the Linux targets of targets.txt, the one that
# BREVIX_TARGET names (a cache variable, or else the environment's), with
# Debian's cross compiler, and runs its programs under qemu-user.
#
# Sets, besides CMake's own variables:
#   BREVIX_TARGET_TRIPLET, BREVIX_TARGET_LINK, BREVIX_TARGET_BYTE_ORDER
#     the target's columns of the table.
# A dynamic target's programs load the cross C library of Debian's
# libc6-<arch>-cross package, from /usr/<triplet>, where qemu finds it too.

if(NOT DEFINED BREVIX_TARGET)
  set(BREVIX_TARGET "$ENV{BREVIX_TARGET}")
endif()
# The test projects that try_compile makes read this file again, and need
# the name too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BREVIX_TARGET)

file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/targets.txt" rows REGEX "^[a-z]")
set(names "")
foreach(row IN LISTS rows)
  string(REGEX MATCH "^([^ ]+) +([^ ]+) +([^ ]+) +([^ ]+) +([^ ]+) +(.+)$" fields "${row}")
  if(NOT fields)
    message(FATAL_ERROR "targets.txt: a row of fewer than six columns: ${row}")
  endif()
  list(APPEND names "${CMAKE_MATCH_1}")
  if(CMAKE_MATCH_1 STREQUAL BREVIX_TARGET)
    set(BREVIX_TARGET_TRIPLET "${CMAKE_MATCH_2}")
    set(qemu "${CMAKE_MATCH_3}")
    set(BREVIX_TARGET_LINK "${CMAKE_MATCH_4}")
    set(BREVIX_TARGET_BYTE_ORDER "${CMAKE_MATCH_5}")
  endif()
endforeach()
if(NOT DEFINED BREVIX_TARGET_TRIPLET)
  list(JOIN names " " names)
  message(FATAL_ERROR "BREVIX_TARGET is '${BREVIX_TARGET}', which names no target of "
    "${CMAKE_CURRENT_LIST_DIR}/targets.txt; give one of: ${names}")
endif()

# The processor's name is Debian's, which the packages carry.
set(CMAKE_SYSTEM_PROCESSOR "${BREVIX_TARGET}")
set(BREVIX_LINUX_TRIPLE "${BREVIX_TARGET_TRIPLET}")
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
if(BREVIX_TARGET_LINK STREQUAL "dynamic")
  unset(CMAKE_EXE_LINKER_FLAGS_INIT)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${qemu}" -L "${CMAKE_FIND_ROOT_PATH}")
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR "${qemu}")
endif()
