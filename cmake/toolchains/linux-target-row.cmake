# The rows of the table of Linux targets, targets.txt, or the table that
# BREVIX_TARGETS_TABLE names in its place (a test's own). Read by the
# toolchain file linux-target.cmake, by the top-level CMakeLists.txt
# before its project(), and by the packaging, for Debian's name of a
# processor.
#
# A row is eight columns separated by spaces or tabs, the last running to
# the end of the line; a line that begins with # is a comment, and an empty
# one is skipped. tools/forms/targets.py and .ci/run read it so too, and
# refuse any other line with the same words.

if(NOT BREVIX_TARGETS_TABLE)
  set(BREVIX_TARGETS_TABLE "${CMAKE_CURRENT_LIST_DIR}/targets.txt")
endif()

# brevix_target_row(<column> <value>)
#
# Sets, for the row whose column (name or debian) holds the value,
# BREVIX_TARGET_ROW_NAME and its other columns BREVIX_TARGET_ROW_DEBIAN,
# _TRIPLET, _RUNNER, _LINK, _BYTE_ORDER, _SUITE and _REALS in the caller;
# where no row does, BREVIX_TARGET_ROW_NAME is unset, and
# BREVIX_TARGET_NAMES lists the names that there are.
function(brevix_target_row column value)
  file(STRINGS "${BREVIX_TARGETS_TABLE}" lines)
  set(names "")
  set(blank "[ \t]")
  set(word "([^ \t]+)${blank}+")
  unset(BREVIX_TARGET_ROW_NAME PARENT_SCOPE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^${blank}*(#|$)")
      continue()
    endif()
    if(NOT line MATCHES "^${blank}*${word}${word}${word}${word}${word}${word}${word}([^ \t].*)$")
      message(FATAL_ERROR "targets.txt: a row of fewer than eight columns: ${line}")
    endif()
    list(APPEND names "${CMAKE_MATCH_1}")
    if((column STREQUAL "name" AND CMAKE_MATCH_1 STREQUAL value)
        OR (column STREQUAL "debian" AND CMAKE_MATCH_2 STREQUAL value))
      set(i 1)
      foreach(field IN ITEMS NAME DEBIAN TRIPLET RUNNER LINK BYTE_ORDER SUITE REALS)
        string(STRIP "${CMAKE_MATCH_${i}}" text)
        set(BREVIX_TARGET_ROW_${field} "${text}" PARENT_SCOPE)
        math(EXPR i "${i} + 1")
      endforeach()
    endif()
  endforeach()
  list(JOIN names " " names)
  set(BREVIX_TARGET_NAMES "${names}" PARENT_SCOPE)
endfunction()

# brevix_linux_target()
#
# Sets the columns of the row that the cache variable BREVIX_TARGET names,
# as BREVIX_TARGET_DEBIAN, _TRIPLET, _RUNNER, _LINK, _BYTE_ORDER and
# _SUITE, and stops the configuration with one message of ours where there
# is none, listing the names that the table holds, or where the row's
# cross compiler is not installed, naming its Debian package: CMake would
# stop later, with errors of its own that say neither.
macro(brevix_linux_target)
  brevix_target_row(name "${BREVIX_TARGET}")
  if(NOT DEFINED BREVIX_TARGET_ROW_NAME)
    if("${BREVIX_TARGET}" STREQUAL "")
      set(brevix_given "BREVIX_TARGET is not set, and must name a target of")
    else()
      set(brevix_given "BREVIX_TARGET is '${BREVIX_TARGET}', which names no target of")
    endif()
    message(FATAL_ERROR "${brevix_given} ${BREVIX_TARGETS_TABLE}; "
      "give one of: ${BREVIX_TARGET_NAMES}.")
  endif()
  foreach(brevix_field IN ITEMS DEBIAN TRIPLET RUNNER LINK BYTE_ORDER SUITE)
    set(BREVIX_TARGET_${brevix_field} "${BREVIX_TARGET_ROW_${brevix_field}}")
  endforeach()
  find_program(brevix_cross_compiler "${BREVIX_TARGET_TRIPLET}-g++" NO_CACHE)
  if(NOT brevix_cross_compiler)
    message(FATAL_ERROR "${BREVIX_TARGET_TRIPLET}-g++ not found (package "
      "g++-${BREVIX_TARGET_TRIPLET}): the Linux target ${BREVIX_TARGET} needs its "
      "cross compiler; install the package, as root: apt-get install "
      "g++-${BREVIX_TARGET_TRIPLET}")
  endif()
endmacro()
