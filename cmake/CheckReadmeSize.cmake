# Checks that the README gives a program's size as the build makes it. The
# README writes the program's file name as code, then its size in bytes
# with commas between thousands: "`brxenc.exe` 11,020 bytes".
#
#   cmake -DPROGRAM=<path> -DREADME=<file> -P CheckReadmeSize.cmake

cmake_minimum_required(VERSION 3.25)

foreach(variable IN ITEMS PROGRAM README)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

get_filename_component(name "${PROGRAM}" NAME)
string(REPLACE "." "\\." pattern "${name}")
file(READ "${README}" text)
if(NOT text MATCHES "`${pattern}`[ \n]+([0-9,]+)[ \n]+bytes")
  message(FATAL_ERROR "${README} gives no size of ${name} as \"`${name}` N bytes\"")
endif()
string(REPLACE "," "" given "${CMAKE_MATCH_1}")
file(SIZE "${PROGRAM}" size)
if(NOT size EQUAL given)
  message(FATAL_ERROR "${name} is ${size} bytes, but ${README} gives ${CMAKE_MATCH_1}")
endif()
message("${name}: ${size} bytes, as ${README} gives it")
