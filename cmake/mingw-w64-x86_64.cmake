# Cross-compiles the Windows console programs with MinGW-w64, and runs
# them and the tests under wine.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The compilers of the POSIX thread model: GoogleTest needs std::mutex,
# which the Win32 thread model of this GCC lacks.
set(BREVIX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BREVIX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BREVIX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${BREVIX_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${BREVIX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A static link leaves the .exe files needing no DLL but the system's.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Each program runs in a wine prefix of its own inside the build folder.
set(CMAKE_CROSSCOMPILING_EMULATOR
  "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh;${CMAKE_BINARY_DIR}/wineprefix")
