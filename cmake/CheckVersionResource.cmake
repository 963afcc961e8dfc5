# Checks the version resource of a Windows program: its version numbers and
# each string of it that Windows shows in the file's properties.
#
#   cmake -DPROGRAM=<exe> -DWINDRES=<path> -DVERSION=<major>.<minor>
#         -DSTRINGS=<key>=<value>|... -P CheckVersionResource.cmake
#
# windres reads the resource back out of the program and writes it as a
# resource script, in which each string is a line VALUE "key", "value".

cmake_minimum_required(VERSION 3.25)

foreach(variable IN ITEMS PROGRAM WINDRES VERSION STRINGS)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

get_filename_component(name "${PROGRAM}" NAME)
execute_process(
  COMMAND "${WINDRES}" -i "${PROGRAM}" -O rc
  OUTPUT_VARIABLE script
  ERROR_VARIABLE errors
  RESULT_VARIABLE rc)
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "${name}: windres could not read its resources:\n${errors}")
endif()
if(NOT script MATCHES "VERSIONINFO")
  message(FATAL_ERROR "${name} has no version resource:\n${script}")
endif()

# The numbers that Windows compares, as major, minor, 0, 0.
string(REPLACE "." ", " numbers "${VERSION}")
foreach(field IN ITEMS FILEVERSION PRODUCTVERSION)
  string(FIND "${script}" "\n ${field} ${numbers}, 0, 0\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: the version resource has no ${field} ${numbers}, 0, 0:\n${script}")
  endif()
endforeach()

string(REPLACE "|" ";" strings "${STRINGS}")
foreach(entry IN LISTS strings)
  string(FIND "${entry}" "=" at)
  string(SUBSTRING "${entry}" 0 ${at} key)
  math(EXPR at "${at} + 1")
  string(SUBSTRING "${entry}" ${at} -1 value)
  string(FIND "${script}" "VALUE \"${key}\", \"${value}\"\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: the version resource has no ${key} \"${value}\":\n${script}")
  endif()
  message("${name}: ${key} \"${value}\"")
endforeach()
