# What the Linux cross toolchain files share: the triple's compilers and
# the libraries of Debian's cross packages. The including file sets
# CMAKE_SYSTEM_PROCESSOR, BREVIX_LINUX_TRIPLE and, where the host cannot
# run the target's programs itself, CMAKE_CROSSCOMPILING_EMULATOR.

set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${BREVIX_LINUX_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${BREVIX_LINUX_TRIPLE}-g++)

set(BREVIX_CROSS_TRIPLE ${BREVIX_LINUX_TRIPLE})
include("${CMAKE_CURRENT_LIST_DIR}/find-root.cmake")

# Static programs need no loader or libraries of the target on the host.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
