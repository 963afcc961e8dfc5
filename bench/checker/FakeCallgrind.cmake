# Stands for valgrind in the tests of InstructionCounts.cmake, so that they
# can choose each count: prints, as callgrind does, "Collected : N" for the
# N that is the command's last argument.
#
#   cmake -P FakeCallgrind.cmake <option>... <command> <arg>... N

cmake_minimum_required(VERSION 3.25)

math(EXPR last "${CMAKE_ARGC} - 1")
message("==1== Collected : ${CMAKE_ARGV${last}}")
