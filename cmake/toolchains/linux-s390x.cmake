# Cross-compiles for big-endian IBM Z Linux, and runs the programs and the
# tests under qemu's user-mode emulator.

set(CMAKE_SYSTEM_PROCESSOR s390x)
set(BREVIX_LINUX_TRIPLE s390x-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x)
