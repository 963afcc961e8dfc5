# Sets BREVIX_SOURCE_DATE_EPOCH, the time that the build writes into what
# it makes (the packages' file times, the Windows programs' time stamp), so
# that one commit gives the same bytes whenever it is built. It is
# SOURCE_DATE_EPOCH when that is set, else the last commit's time; in a
# tree without git, such as the source package, it is the time of this
# tree's CMakeLists.txt, which git archive sets to the commit's.

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(BREVIX_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
  return()
endif()

if(Git_FOUND AND EXISTS "${PROJECT_SOURCE_DIR}/.git")
  execute_process(
    COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    OUTPUT_VARIABLE BREVIX_SOURCE_DATE_EPOCH
    OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE rc)
  if(rc STREQUAL "0" AND BREVIX_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    # A new commit or checkout moves HEAD, which git records in HEAD's
    # log; configuring again then takes the new commit's time.
    execute_process(
      COMMAND "${GIT_EXECUTABLE}" rev-parse --path-format=absolute --git-path logs/HEAD
      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
      OUTPUT_VARIABLE head_log
      OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(EXISTS "${head_log}")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${head_log}")
    endif()
    return()
  endif()
endif()

file(TIMESTAMP "${PROJECT_SOURCE_DIR}/CMakeLists.txt" BREVIX_SOURCE_DATE_EPOCH "%s" UTC)
