# Cross-compiles for 64-bit ARM Linux, and runs the programs and the tests
# under qemu's user-mode emulator.

set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(BREVIX_LINUX_TRIPLE aarch64-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
