# Sets BREVIX_SOURCE_DATE_EPOCH, the time that the build writes into what
# it makes (the packages' file times, the Windows programs' time stamp), so
# that one commit gives the same bytes whenever it is built. It is
# SOURCE_DATE_EPOCH when that is set, else the last commit's time; in a
# tree without git, such as the source package, it is the time of this
# tree's CMakeLists.txt, which git archive sets to the commit's. Git is
# found, and BREVIX_GIT_CHECKOUT and BREVIX_HEAD_LOG are set, before this
# file is included (see CMakeLists.txt).
#
# brevix_epoch_day(<variable>) sets the variable to the day of that time,
# as YYYY-MM-DD in UTC.

function(brevix_epoch_day variable)
  # The civil date of a count of days since 1970-01-01, in the proleptic
  # Gregorian calendar, counted in eras of 400 years from 0000-03-01 so
  # that the leap day falls at the end of each year.
  math(EXPR days "${BREVIX_SOURCE_DATE_EPOCH} / 86400 + 719468")
  math(EXPR era "${days} / 146097")
  math(EXPR day_of_era "${days} - ${era} * 146097")
  math(EXPR year_of_era
    "(${day_of_era} - ${day_of_era} / 1460 + ${day_of_era} / 36524 - ${day_of_era} / 146096) / 365")
  math(EXPR day_of_year
    "${day_of_era} - (365 * ${year_of_era} + ${year_of_era} / 4 - ${year_of_era} / 100)")
  math(EXPR month_from_march "(5 * ${day_of_year} + 2) / 153")
  math(EXPR day "${day_of_year} - (153 * ${month_from_march} + 2) / 5 + 1")
  math(EXPR year "${year_of_era} + ${era} * 400")
  if(month_from_march LESS 10)
    math(EXPR month "${month_from_march} + 3")
  else()
    math(EXPR month "${month_from_march} - 9")
    math(EXPR year "${year} + 1")
  endif()
  if(month LESS 10)
    set(month "0${month}")
  endif()
  if(day LESS 10)
    set(day "0${day}")
  endif()
  set(${variable} "${year}-${month}-${day}" PARENT_SCOPE)
endfunction()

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
