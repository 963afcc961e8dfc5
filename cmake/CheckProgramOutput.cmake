# Runs a built program as a user would and checks its standard output byte
# for byte, its standard error (empty, or STDERR where a test program is to
# write there) and its exit status (0, or STATUS where a test program is to
# fail).
#
#   cmake -DPROGRAM=<path> [-DARGS=<list>] [-DEMULATOR=<list>]
#         [-DEXPECTED=<file>] [-DSTDERR=<file>] [-DNEWLINE=LF|CRLF]
#         [-DSTDOUT=<mode>] [-DSTATUS=<status>] [-DWORK_DIR=<dir>]
#         -P CheckProgramOutput.cmake
#
# STDOUT says where the program's standard output goes:
#   file     (default) a file, compared with EXPECTED;
#   closed   nowhere: the descriptor is closed before the program starts;
#   full     /dev/full, where every write fails;
#   nopipe   a pipe whose reader has already gone, where a write raises
#            SIGPIPE;
#   nospace  a file under a file-size limit of 0, where a write raises
#            SIGXFSZ.
# EXPECTED and STDERR are written with LF line ends; NEWLINE=CRLF expects
# each newline as carriage return plus line feed, as a DOS or Windows
# program writes it.
#
# With -DOTHER=<path> instead, the script runs PROGRAM and OTHER and checks
# that their banners agree: the leading rule, the rights line and the
# closing rule, which the two programs share.
#
# With -DVERSION=<version> instead, it checks that the version in the
# program's banner line ("... v0.9 ...") is that version.

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED PROGRAM)
  message(FATAL_ERROR "PROGRAM is not set")
endif()
if(NOT DEFINED STDOUT)
  set(STDOUT file)
endif()
if(NOT DEFINED WORK_DIR)
  set(WORK_DIR "${CMAKE_CURRENT_BINARY_DIR}")
endif()
get_filename_component(name "${PROGRAM}" NAME_WE)
string(MD5 tag "${PROGRAM};${ARGS};${STDOUT};${OTHER};${VERSION}")
set(actual "${WORK_DIR}/${name}-${tag}.out")

# Runs the program with its output in file out_file and its standard error
# in out_file.err; sets rc in the caller's scope.
function(run_to_file program out_file)
  execute_process(
    COMMAND ${EMULATOR} "${program}" ${ARGS}
    INPUT_FILE /dev/null
    OUTPUT_FILE "${out_file}"
    ERROR_FILE "${out_file}.err"
    RESULT_VARIABLE status)
  set(rc "${status}" PARENT_SCOPE)
endfunction()

# first_difference(<file> <other> <variable>)
# Sets variable to a text that gives the offset of the first byte in which
# the two files differ and the 16 bytes of each from there, in hex: a
# byte's place in the output is what a buffer's fault changes, and the
# sizes alone do not show it.
function(first_difference file other variable)
  file(READ "${file}" mine HEX)
  file(READ "${other}" theirs HEX)
  string(LENGTH "${mine}" mine_length)
  string(LENGTH "${theirs}" theirs_length)
  set(low 0)
  set(high ${mine_length})
  if(theirs_length LESS high)
    set(high ${theirs_length})
  endif()
  math(EXPR high "${high} / 2")
  # The length of the common start, in bytes, found by halving.
  while(low LESS high)
    math(EXPR middle "(${low} + ${high} + 1) / 2")
    math(EXPR digits "${middle} * 2")
    string(SUBSTRING "${mine}" 0 ${digits} mine_start)
    string(SUBSTRING "${theirs}" 0 ${digits} theirs_start)
    if(mine_start STREQUAL theirs_start)
      set(low ${middle})
    else()
      math(EXPR high "${middle} - 1")
    endif()
  endwhile()
  math(EXPR digits "${low} * 2")
  string(SUBSTRING "${mine}" ${digits} 32 mine_bytes)
  string(SUBSTRING "${theirs}" ${digits} 32 theirs_bytes)
  string(REGEX REPLACE "(..)" " \\1" mine_bytes "${mine_bytes}")
  string(REGEX REPLACE "(..)" " \\1" theirs_bytes "${theirs_bytes}")
  set(${variable} "; they first differ at byte ${low}, counted from 0:\n output:  ${mine_bytes}\n expected:${theirs_bytes}" PARENT_SCOPE)
endfunction()

if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()

# Standard error is compared as a file, since CMake reads a CR LF as LF.
set(expected_err "${actual}.err.expected")
set(text "")
if(DEFINED STDERR)
  file(READ "${STDERR}" text)
  if(NEWLINE STREQUAL "CRLF")
    string(REPLACE "\n" "\r\n" text "${text}")
  endif()
endif()
file(WRITE "${expected_err}" "${text}")

# A wrong status comes with the standard error, where an emulator's
# wrapper says why it did not get to the end of the run.
function(check_status rc err_file)
  if(NOT rc STREQUAL STATUS)
    file(READ "${err_file}" err)
    message(FATAL_ERROR "${PROGRAM} ${ARGS}: exit status '${rc}', expected ${STATUS}; "
                        "standard error:\n${err}")
  endif()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E compare_files "${err_file}" "${expected_err}"
    RESULT_VARIABLE differs)
  if(differs)
    file(READ "${err_file}" err)
    if(NOT DEFINED STDERR)
      message(FATAL_ERROR "${PROGRAM} ${ARGS}: wrote to standard error:\n${err}")
    endif()
    message(FATAL_ERROR "${PROGRAM} ${ARGS}: standard error (in ${err_file}) differs "
                        "from ${STDERR}:\n${err}")
  endif()
endfunction()

if(DEFINED OTHER)
  run_to_file("${PROGRAM}" "${actual}")
  check_status("${rc}" "${actual}.err")
  run_to_file("${OTHER}" "${actual}.other")
  check_status("${rc}" "${actual}.other.err")
  file(STRINGS "${actual}" mine)
  file(STRINGS "${actual}.other" theirs)
  # Without the empty lines, the rule, the product line, the rights line
  # and the rule are entries 0 to 3.
  list(FILTER mine EXCLUDE REGEX "^$")
  list(FILTER theirs EXCLUDE REGEX "^$")
  foreach(line IN ITEMS 0 2 3)
    list(GET mine ${line} a)
    list(GET theirs ${line} b)
    if(NOT a STREQUAL b)
      message(FATAL_ERROR "banner line differs:\n  ${a}\n  ${b}")
    endif()
  endforeach()
  return()
endif()

if(DEFINED VERSION)
  run_to_file("${PROGRAM}" "${actual}")
  check_status("${rc}" "${actual}.err")
  file(STRINGS "${actual}" banner REGEX "^Brevix Audio ")
  if(NOT banner MATCHES " v([0-9][0-9.]*)( |$)")
    message(FATAL_ERROR "${PROGRAM}: no version in its banner line '${banner}'")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "${PROGRAM}: the banner says v${CMAKE_MATCH_1}, the project ${VERSION}")
  endif()
  return()
endif()

if(STDOUT STREQUAL "file")
  if(NOT DEFINED EXPECTED)
    message(FATAL_ERROR "EXPECTED is not set")
  endif()
  run_to_file("${PROGRAM}" "${actual}")
  check_status("${rc}" "${actual}.err")
  set(expected "${EXPECTED}")
  if(NEWLINE STREQUAL "CRLF")
    file(READ "${EXPECTED}" text)
    string(REPLACE "\n" "\r\n" text "${text}")
    set(expected "${actual}.expected")
    file(WRITE "${expected}" "${text}")
  endif()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E compare_files "${actual}" "${expected}"
    RESULT_VARIABLE differs)
  if(differs)
    file(SIZE "${actual}" got)
    file(SIZE "${expected}" want)
    first_difference("${actual}" "${expected}" where)
    message(FATAL_ERROR "${PROGRAM} ${ARGS}: output (${got} bytes, in ${actual}) "
                        "differs from ${expected} (${want} bytes)${where}")
  endif()
  return()
endif()

# The remaining modes need a POSIX shell to arrange standard output.
if(STDOUT STREQUAL "closed")
  set(script [["$0" "$@" >&-]])
elseif(STDOUT STREQUAL "full")
  set(script [["$0" "$@" >/dev/full]])
elseif(STDOUT STREQUAL "nopipe")
  # The reader of the pipe exits and is waited for before the program
  # starts, so the program's first write meets a pipe with no reader.
  set(script [[exec 3> >(exit 0); wait $!; "$0" "$@" >&3]])
elseif(STDOUT STREQUAL "nospace")
  # The limit applies to this shell and the program alone.
  set(script "ulimit -f 0 && \"\$0\" \"\$@\" >'${actual}'")
else()
  message(FATAL_ERROR "unknown STDOUT mode '${STDOUT}'")
endif()
execute_process(
  COMMAND bash -c "${script}" ${EMULATOR} "${PROGRAM}" ${ARGS}
  INPUT_FILE /dev/null
  ERROR_FILE "${actual}.err"
  RESULT_VARIABLE rc)
check_status("${rc}" "${actual}.err")
