# What every cross toolchain file of a GNU triplet shares: the target's
# libraries, headers and CMake packages are those that Debian's cross
# packages install in /usr/<triplet>, found there alone, while programs,
# such as the code generators of the build, are the host's. The including
# file names the triplet in BREVIX_CROSS_TRIPLE.

set(CMAKE_FIND_ROOT_PATH /usr/${BREVIX_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
