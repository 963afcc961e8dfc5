# Cross-compiles real-mode MS-DOS programs of the tiny model (code, data
# and stack in one 64 KiB segment) for a 386 or later with no maths
# coprocessor, with the 32-bit x86 GCC of Debian's g++-i686-linux-gnu.
# GCC's 16-bit code uses the 386's 32-bit registers, which real mode
# allows, and works every real in software, as calls into the runtime of
# dos/. No library of the host or of that GCC is linked: those are
# protected-mode code, and the runtime takes the place of the C library.
# The programs are linked with LLVM's lld (Debian package lld) and run in
# DOSBox (package dosbox), and under FreeDOS and MS-DOS in QEMU as well
# where BREVIX_FREEDOS_IMAGE and BREVIX_MSDOS_IMAGE name their boot
# diskettes (packages qemu-system-x86 and mtools).

set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(BREVIX_DOS ON)

set(brevix_dos_dir "${CMAKE_CURRENT_LIST_DIR}/../../dos")
cmake_path(NORMAL_PATH brevix_dos_dir)

# The compiler's own freestanding headers (stdint.h, stddef.h, stdarg.h,
# float.h) stay; the C and C++ libraries' headers give way to those of the
# runtime.
execute_process(
  COMMAND i686-linux-gnu-g++ -print-file-name=include
  OUTPUT_VARIABLE brevix_gcc_include
  OUTPUT_STRIP_TRAILING_WHITESPACE)

# Without these options the compiler makes no code for this target, so
# they are part of the compiler's command, where no build type or preset
# can drop them.
set(brevix_dos_target -m16 -march=i386 -msoft-float -mno-80387)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++ ${brevix_dos_target}
  -ffreestanding -fno-pic -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables
  -nostdinc -nostdinc++ -isystem ${brevix_dos_dir}/include -isystem ${brevix_gcc_include})
set(CMAKE_ASM_COMPILER i686-linux-gnu-gcc ${brevix_dos_target})

# The programs are linked by lld itself, not through the compiler, whose
# driver would add the host's library folders. The linker script lays out
# the program and writes its DOS header. A DOS program has no symbol
# table, so the link map beside it (<program>.exe.map) tells the tests
# where its symbols lie.
find_program(BREVIX_DOS_LINKER NAMES ld.lld REQUIRED)
set(CMAKE_CXX_LINK_EXECUTABLE
  "${BREVIX_DOS_LINKER} -m elf_i386 --oformat binary -T ${brevix_dos_dir}/dos.ld \
-Map=<TARGET>.map <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>")
# A DOS program is a DOS executable, not the ELF file that CMake would
# take the compiler's output for: no option of ELF programs applies to it.
set(CMAKE_EXECUTABLE_FORMAT MZ)
# The generic system that CMake assumes for DOS would give programs no
# suffix.
set(CMAKE_EXECUTABLE_SUFFIX_CXX .exe)

# The tests run the programs under the DOS emulators of tests/Emulators.cmake,
# DOSBox first, which names its wrapper, not under an emulator of the
# toolchain's.
