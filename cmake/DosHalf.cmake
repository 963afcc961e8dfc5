# The DOS half of the Windows programs. A Windows program begins with a
# small DOS program, which MinGW's linker makes one that says that the
# program cannot run in DOS. brevix_dos_half puts the whole DOS program of
# the dos target in its place (see tools/dos-stub.py), so that one brxenc.exe
# runs at a Windows console and at a DOS prompt alike.
#
# The DOS programs come from a build of this same source tree with the dos
# toolchain, made inside this build tree, in dos-half/build: the programs
# alone, MinSizeRel and with this tree's compiler flags, as the dos preset
# builds them.
#
# Sets BREVIX_DOS_HALF to ON when the DOS toolchain is there, and
# BREVIX_DOS_HALF_DIR to the folder of the DOS programs. Without it it says
# so and sets BREVIX_DOS_HALF to OFF; the Windows programs are then built
# alone, with the refusing stub. The stub writer needs Python 3.

find_program(BREVIX_DOS_COMPILER i686-linux-gnu-g++)
find_program(BREVIX_DOS_LINKER ld.lld)
if(NOT BREVIX_DOS_COMPILER OR NOT BREVIX_DOS_LINKER)
  message(STATUS "The DOS toolchain (i686-linux-gnu-g++ of package g++-i686-linux-gnu, ld.lld of "
    "package lld) is missing: the Windows programs are built without their DOS half")
  set(BREVIX_DOS_HALF OFF)
  return()
endif()
if(NOT CMAKE_OBJCOPY)
  message(STATUS "No objcopy for the target: the Windows programs are built without their DOS half")
  set(BREVIX_DOS_HALF OFF)
  return()
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(BREVIX_DOS_HALF ON)
set(BREVIX_DOS_HALF_DIR "${PROJECT_BINARY_DIR}/dos-half/build/bin")

include(ExternalProject)
ExternalProject_Add(brevix_dos_programs
  SOURCE_DIR "${PROJECT_SOURCE_DIR}"
  PREFIX "${PROJECT_BINARY_DIR}/dos-half"
  BINARY_DIR "${PROJECT_BINARY_DIR}/dos-half/build"
  CMAKE_ARGS
    "-DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/toolchains/dos.cmake"
    -DCMAKE_BUILD_TYPE=MinSizeRel
    -DBREVIX_BUILD_PROGRAMS=ON
    -DBREVIX_BUILD_TESTS=OFF
    -DBREVIX_BUILD_BENCHMARKS=OFF
    -DBREVIX_BUILD_FUZZERS=OFF
  CMAKE_CACHE_ARGS "-DCMAKE_CXX_FLAGS:STRING=${CMAKE_CXX_FLAGS}"
  # Its own build decides what is out of date.
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS "${BREVIX_DOS_HALF_DIR}/brxenc.exe" "${BREVIX_DOS_HALF_DIR}/brxdec.exe"
  INSTALL_COMMAND ""
  LOG_CONFIGURE ON
  LOG_BUILD ON
  LOG_OUTPUT_ON_FAILURE ON)

# brevix_dos_half(<program>)
#
# Makes the program's file, once linked, the combined program: the Windows
# program stripped, as the packages hold it, with the DOS program of the
# same name as its DOS half. The Windows program alone, stripped, stays in
# windows/ of the build tree. A strip would drop the DOS half again, so
# the file is installed as it is (see packaging/Windows.cmake). A new DOS
# program links the Windows program anew.
function(brevix_dos_half program)
  set(dos "${BREVIX_DOS_HALF_DIR}/${program}.exe")
  set(windows "${PROJECT_BINARY_DIR}/windows/${program}.exe")
  add_dependencies(${program} brevix_dos_programs)
  set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS "${dos}")
  # objcopy writes SOURCE_DATE_EPOCH, or the time of the strip, into the
  # program's header. Where the program has debugging sections, the linker
  # writes the names of its sections longer than 8 bytes, which an image
  # cannot hold but in a COFF string table; stripped of those, the i686
  # program still has .eh_frame, whose name the strip cuts to its first 8
  # bytes. The unwinder finds that section by a symbol of the C runtime,
  # not by its name.
  add_custom_command(TARGET ${program} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/windows"
    COMMAND "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${BREVIX_SOURCE_DATE_EPOCH}"
      "${CMAKE_OBJCOPY}" --strip-all --long-section-names=disable
      "$<TARGET_FILE:${program}>" "${windows}"
    COMMAND "${Python3_EXECUTABLE}" "${PROJECT_SOURCE_DIR}/tools/dos-stub.py"
      "${windows}" "${dos}" "$<TARGET_FILE:${program}>"
    VERBATIM)
endfunction()
