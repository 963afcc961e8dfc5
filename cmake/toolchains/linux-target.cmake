# Cross-compiles for one of the Linux targets of targets.txt, the one that
# the cache variable BREVIX_TARGET names, with Debian's cross compiler,
# and runs its programs under qemu-user.
#
# Sets, besides CMake's own variables:
#   BREVIX_TARGET_TRIPLET, BREVIX_TARGET_LINK, BREVIX_TARGET_BYTE_ORDER
#     the target's columns of the table.
# A dynamic target's programs load the cross C library of Debian's
# libc6-<arch>-cross package, from /usr/<triplet>, where qemu finds it too.

include("${CMAKE_CURRENT_LIST_DIR}/linux-target-row.cmake")
# The test projects that try_compile makes read this file again, and need
# the name too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BREVIX_TARGET)

# The processor's name is Debian's, which the packages carry.
set(CMAKE_SYSTEM_PROCESSOR "${BREVIX_TARGET}")
set(BREVIX_LINUX_TRIPLE "${BREVIX_TARGET_TRIPLET}")
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
if(BREVIX_TARGET_LINK STREQUAL "dynamic")
  unset(CMAKE_EXE_LINKER_FLAGS_INIT)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${BREVIX_TARGET_QEMU}" -L "${CMAKE_FIND_ROOT_PATH}")
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR "${BREVIX_TARGET_QEMU}")
endif()
