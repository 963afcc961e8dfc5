# Checks a program that is both a Windows and a DOS program (see
# dos-stub.pl) against the two programs that it was made of.
#
#   cmake -DPROGRAM=<combined program> -DWINDOWS=<Windows program alone>
#         -DDOS=<DOS program> -DOBJDUMP=<path> -DFORMAT=<objdump's format>
#         -P CheckCombinedProgram.cmake
#
# objdump must read it as a PE program of FORMAT (pei-x86-64, pei-i386)
# and find the same headers, sections and section contents as in WINDOWS,
# bar the checksum, which covers the whole file. The refusal of the old
# stub, which WINDOWS holds, must be gone. For DOS, the header's page count
# must give the whole file, and the load image after the header must be
# DOS's.

cmake_minimum_required(VERSION 3.25)

foreach(variable IN ITEMS PROGRAM WINDOWS DOS OBJDUMP FORMAT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()
get_filename_component(name "${PROGRAM}" NAME)

# Everything objdump reads of a PE file, its name and checksum left out.
function(read_pe file var)
  execute_process(
    COMMAND "${OBJDUMP}" -p -h -s "${file}"
    OUTPUT_VARIABLE dump
    ERROR_VARIABLE errors
    RESULT_VARIABLE rc)
  if(NOT rc STREQUAL "0" OR NOT errors STREQUAL "")
    message(FATAL_ERROR "objdump cannot read ${file}:\n${errors}")
  endif()
  string(REPLACE "${file}:" "" dump "${dump}")
  string(REGEX REPLACE "\nCheckSum[ \t]+[0-9a-f]+\n" "\n" dump "${dump}")
  set(${var} "${dump}" PARENT_SCOPE)
endfunction()
read_pe("${PROGRAM}" combined)
read_pe("${WINDOWS}" alone)
if(NOT combined MATCHES "file format ${FORMAT}\n")
  message(FATAL_ERROR "${name} is not read as a ${FORMAT} program:\n${combined}")
endif()
if(NOT combined STREQUAL alone)
  set(dump "${CMAKE_CURRENT_BINARY_DIR}/${name}")
  file(WRITE "${dump}.objdump" "${combined}")
  file(WRITE "${dump}.alone.objdump" "${alone}")
  message(FATAL_ERROR "${name}: its PE part differs from ${WINDOWS}; "
                      "see ${dump}.objdump and ${dump}.alone.objdump")
endif()

set(refusal "This program cannot be run in DOS mode")
file(STRINGS "${WINDOWS}" found REGEX "${refusal}")
if(NOT found)
  message(FATAL_ERROR "${WINDOWS} does not hold the text '${refusal}', which this test looks for")
endif()
file(STRINGS "${PROGRAM}" found REGEX "${refusal}")
if(found)
  message(FATAL_ERROR "${name} still holds the old stub's text '${found}'")
endif()

# The 16-bit little-endian word of a DOS header at a byte offset, read from
# its bytes in hexadecimal.
function(header_word header offset var)
  math(EXPR at "${offset} * 2")
  string(SUBSTRING "${header}" ${at} 2 low)
  math(EXPR at "${at} + 2")
  string(SUBSTRING "${header}" ${at} 2 high)
  math(EXPR word "0x${high}${low}")
  set(${var} ${word} PARENT_SCOPE)
endfunction()
file(READ "${PROGRAM}" header LIMIT 32 HEX)
header_word("${header}" 2 last_page)
header_word("${header}" 4 pages)
header_word("${header}" 8 paragraphs)
if(last_page EQUAL 0)
  math(EXPR counted "${pages} * 512")
else()
  math(EXPR counted "(${pages} - 1) * 512 + ${last_page}")
endif()
file(SIZE "${PROGRAM}" size)
if(NOT counted EQUAL size)
  message(FATAL_ERROR "${name}: its DOS header counts ${counted} bytes, the file has ${size}")
endif()
file(READ "${DOS}" dos_header LIMIT 32 HEX)
header_word("${dos_header}" 8 dos_paragraphs)
math(EXPR at "${paragraphs} * 16")
math(EXPR dos_at "${dos_paragraphs} * 16")
file(READ "${PROGRAM}" image OFFSET ${at} HEX)
file(READ "${DOS}" dos_image OFFSET ${dos_at} HEX)
if(NOT image STREQUAL dos_image)
  message(FATAL_ERROR "${name}: the load image after its DOS header of ${at} bytes "
                      "is not that of ${DOS}")
endif()
message("${name}: a ${FORMAT} program of ${size} bytes, its DOS image at ${at}")
