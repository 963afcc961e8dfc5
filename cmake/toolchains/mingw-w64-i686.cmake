# Cross-compiles the 32-bit Windows console programs with MinGW-w64, and
# runs them and the tests under wine, whose 64-bit prefix keeps the
# 32-bit system libraries in syswow64.

set(CMAKE_SYSTEM_PROCESSOR i686)
set(BREVIX_MINGW_TRIPLE i686-w64-mingw32)
set(BREVIX_WINE_SYSTEM_DIR syswow64)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")
