# What the two MinGW-w64 toolchain files share: the triple's compilers, its
# libraries and wine to run what they build. The including file sets
# CMAKE_SYSTEM_PROCESSOR and BREVIX_MINGW_TRIPLE.

set(CMAKE_SYSTEM_NAME Windows)

# The compilers of the POSIX thread model: GoogleTest needs std::mutex,
# which the Win32 thread model of this GCC lacks.
set(CMAKE_C_COMPILER ${BREVIX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BREVIX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${BREVIX_MINGW_TRIPLE}-windres)

set(BREVIX_CROSS_TRIPLE ${BREVIX_MINGW_TRIPLE})
include("${CMAKE_CURRENT_LIST_DIR}/find-root.cmake")

# A static link leaves the .exe files needing no DLL but the system's.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# The programs run under wine, in a prefix that both Windows builds may
# share, since a 64-bit prefix runs 32-bit programs too; its default is a
# folder of the build. The last argument names the prefix's folder of
# system libraries of this target's kind, which must be there.
set(BREVIX_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix" CACHE PATH
  "The wine prefix in which the Windows programs and tests run")
set(CMAKE_CROSSCOMPILING_EMULATOR
  "${CMAKE_CURRENT_LIST_DIR}/../../tools/wine-run.sh;${BREVIX_WINEPREFIX};${BREVIX_WINE_SYSTEM_DIR}")
