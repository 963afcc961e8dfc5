# Cross-compiles for one of the Linux targets of targets.txt, the one that
# the cache variable BREVIX_TARGET names, with Debian's cross compiler,
# and runs its programs under the row's runner: qemu-user's program, or
# env where the host's kernel runs them.
#
# Sets, besides CMake's own variables, the row's columns (see
# linux-target-row.cmake): BREVIX_TARGET_DEBIAN, BREVIX_TARGET_TRIPLET,
# BREVIX_TARGET_LINK, BREVIX_TARGET_BYTE_ORDER, BREVIX_TARGET_SUITE.
# A dynamic target's programs load the cross C library of Debian's
# libc6-<arch>-cross package, from /usr/<triplet>, where qemu finds it too.

include("${CMAKE_CURRENT_LIST_DIR}/linux-target-row.cmake")
brevix_linux_target()
# The test projects that try_compile makes read this file again, and need
# the name and the table too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BREVIX_TARGET BREVIX_TARGETS_TABLE)

# The processor's name is the table's, which the tarball carries.
set(CMAKE_SYSTEM_PROCESSOR "${BREVIX_TARGET}")
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${BREVIX_TARGET_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${BREVIX_TARGET_TRIPLET}-g++)
# The libraries of Debian's cross packages, in /usr/<triplet>.
set(BREVIX_CROSS_TRIPLE ${BREVIX_TARGET_TRIPLET})
include("${CMAKE_CURRENT_LIST_DIR}/find-root.cmake")

# Static programs need no loader or libraries of the target on the host.
if(BREVIX_TARGET_LINK STREQUAL "dynamic")
  set(CMAKE_CROSSCOMPILING_EMULATOR "${BREVIX_TARGET_RUNNER}" -L "${CMAKE_FIND_ROOT_PATH}")
else()
  set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${BREVIX_TARGET_RUNNER}")
endif()
