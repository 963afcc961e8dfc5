# Cross-compiles for 32-bit x86 Linux. The x86-64 kernel runs the static
# programs itself; env only starts them, as an emulator would.

set(CMAKE_SYSTEM_PROCESSOR i686)
set(BREVIX_LINUX_TRIPLE i686-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
set(CMAKE_CROSSCOMPILING_EMULATOR env)
