# Cross-compiles the 64-bit Windows console programs with MinGW-w64, and
# runs them and the tests under wine.

set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(BREVIX_MINGW_TRIPLE x86_64-w64-mingw32)
set(BREVIX_WINE_SYSTEM_DIR system32)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")
