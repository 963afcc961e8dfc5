# Sets BREVIX_SOURCE_DATE_EPOCH, the time that the build writes into what
# it makes (the packages' file times, the Windows programs' time stamp), so
# that one commit gives the same bytes whenever it is built. It is
# SOURCE_DATE_EPOCH when that is set, else the last commit's time; in a
# tree without git, such as the source package, it is the time of this
# tree's CMakeLists.txt, which git archive sets to the commit's. Git is
# found, and BREVIX_GIT_CHECKOUT and BREVIX_HEAD_LOG are set, before this
# file is included (see CMakeLists.txt).

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(BREVIX_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
  return()
endif()

if(BREVIX_GIT_CHECKOUT)
  execute_process(
    # A builder's log.showSignature would print a signed commit's
    # signature before its time.
    COMMAND "${GIT_EXECUTABLE}" -c log.showSignature=false log -1 --format=%ct
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    OUTPUT_VARIABLE BREVIX_SOURCE_DATE_EPOCH
    OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE rc)
  if(rc STREQUAL "0" AND BREVIX_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    # A new commit or checkout moves HEAD, which git records in HEAD's
    # log; configuring again then takes the new commit's time.
    if(EXISTS "${BREVIX_HEAD_LOG}")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${BREVIX_HEAD_LOG}")
    endif()
    return()
  endif()
endif()

file(TIMESTAMP "${PROJECT_SOURCE_DIR}/CMakeLists.txt" BREVIX_SOURCE_DATE_EPOCH "%s" UTC)
