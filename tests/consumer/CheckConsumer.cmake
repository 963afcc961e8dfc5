# Runs the consumer, and checks that the options with which the Brevix tree
# builds its module stayed out of the consumer's own compile lines and link.
#
#   cmake -DCONSUMER=<program> -DBUILD_DIR=<consumer's build folder>
#         -DSOURCE_DIR=<consumer's source folder> -P CheckConsumer.cmake

cmake_minimum_required(VERSION 3.25)

foreach(variable IN ITEMS CONSUMER BUILD_DIR SOURCE_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

execute_process(COMMAND "${CONSUMER}" RESULT_VARIABLE rc)
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "the consumer's round trip through the module failed: ${rc}")
endif()

# Each would change how the consumer's own code works its reals, or which
# printf it calls.
set(module_options -ffp-contract=off -msse2 -mfpmath=sse __USE_MINGW_ANSI_STDIO)

file(READ "${BUILD_DIR}/compile_commands.json" commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
set(checked 0)
foreach(i RANGE ${last})
  string(JSON file GET "${commands}" ${i} file)
  cmake_path(IS_PREFIX SOURCE_DIR "${file}" NORMALIZE ours)
  if(NOT ours)
    continue()
  endif()
  string(JSON command GET "${commands}" ${i} command)
  foreach(option IN LISTS module_options)
    string(FIND "${command}" "${option}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "the consumer's ${file} is compiled with ${option}:\n${command}")
    endif()
  endforeach()
  math(EXPR checked "${checked} + 1")
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "no compile line of the consumer's own files in ${BUILD_DIR}")
endif()

# Linking as needed is the programs' choice, not the consumer's.
file(READ "${BUILD_DIR}/module_link_options.txt" link_options)
if(link_options MATCHES "as-needed")
  message(FATAL_ERROR "brevix::arith hands on to its consumers' link: ${link_options}")
endif()
message("The consumer's ${checked} files compile and link without the module's options")
