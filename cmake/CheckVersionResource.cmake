# Checks the version resource of a Windows program: each string of it that
# Windows shows in the file's properties.
#
#   cmake -DPROGRAM=<exe> -DOBJCOPY=<path> -DWORK_DIR=<dir>
#         -DSTRINGS=<key>=<value>|... -P CheckVersionResource.cmake
#
# The resource section is copied out of the program; each key must be there
# in UTF-16, followed by its value, as a version resource stores them.

cmake_minimum_required(VERSION 3.25)

foreach(variable IN ITEMS PROGRAM OBJCOPY WORK_DIR STRINGS)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

get_filename_component(name "${PROGRAM}" NAME)
set(rsrc "${WORK_DIR}/${name}.rsrc")
execute_process(
  COMMAND "${OBJCOPY}" -O binary --only-section=.rsrc "${PROGRAM}" "${rsrc}"
  RESULT_VARIABLE rc)
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "${name}: could not copy out its resource section")
endif()
file(READ "${rsrc}" section HEX)

# The text in UTF-16 little-endian, as hexadecimal digits; the texts here
# are ASCII.
function(utf16_hex text result)
  string(HEX "${text}" hex)
  string(REGEX REPLACE "(..)" "\\100" hex "${hex}")
  set(${result} "${hex}" PARENT_SCOPE)
endfunction()

string(REPLACE "|" ";" strings "${STRINGS}")
foreach(entry IN LISTS strings)
  string(FIND "${entry}" "=" at)
  string(SUBSTRING "${entry}" 0 ${at} key)
  math(EXPR at "${at} + 1")
  string(SUBSTRING "${entry}" ${at} -1 value)
  utf16_hex("${key}" key_hex)
  utf16_hex("${value}" value_hex)
  # The key ends with a null character and is padded to four bytes before
  # the value, which ends with a null character too.
  if(NOT section MATCHES "${key_hex}0000(0000)?${value_hex}0000")
    message(FATAL_ERROR "${name}: the version resource has no ${key} \"${value}\"")
  endif()
  message("${name}: ${key} \"${value}\"")
endforeach()
