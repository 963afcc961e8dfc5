# The emulators that the tests start the programs under, and a function that
# registers a test once for each of them.
#
# brevix_dos_emulators names the DOS emulators found for DOS programs:
# DOSBox, through dosbox-run.sh, and FreeDOS, the FreeDOS kernel in QEMU
# through freedos-run.sh, where BREVIX_FREEDOS_IMAGE names its boot
# diskette and qemu-system-i386 and mtools are installed.
# brevix_test_emulators names those that run the programs of this tree: the
# DOS emulators in a DOS tree, else Target, the tree's own
# CMAKE_CROSSCOMPILING_EMULATOR, or none. For each name:
#   brevix_emulator_<name>     the command that runs a program, a list;
#   brevix_test_suffix_<name>  the end of its tests' names: empty, or
#                              ".FreeDOS" for FreeDOS;
#   brevix_stderr_<name>       true where the program's standard error
#                              reaches the test (DOSBox shows it on its
#                              screen).

set(BREVIX_FREEDOS_IMAGE "" CACHE FILEPATH
  "FreeDOS boot diskette that the DOS programs' tests also run under, in QEMU")

set(brevix_emulator_DOSBox "${CMAKE_CURRENT_LIST_DIR}/dosbox-run.sh")
set(brevix_test_suffix_DOSBox "")
set(brevix_stderr_DOSBox OFF)
set(brevix_dos_emulators DOSBox)

set(brevix_freedos_skipped "")
if(NOT BREVIX_FREEDOS_IMAGE)
  set(brevix_freedos_skipped "BREVIX_FREEDOS_IMAGE is not set")
elseif(NOT EXISTS "${BREVIX_FREEDOS_IMAGE}")
  set(brevix_freedos_skipped "BREVIX_FREEDOS_IMAGE names no file: ${BREVIX_FREEDOS_IMAGE}")
else()
  find_program(BREVIX_QEMU_I386 qemu-system-i386)
  find_program(BREVIX_MCOPY mcopy)
  find_program(BREVIX_MFORMAT mformat)
  if(NOT BREVIX_QEMU_I386)
    set(brevix_freedos_skipped "qemu-system-i386 not found")
  elseif(NOT BREVIX_MCOPY OR NOT BREVIX_MFORMAT)
    set(brevix_freedos_skipped "mcopy or mformat not found")
  endif()
endif()
if(brevix_freedos_skipped)
  # A Windows tree runs DOS programs too where they are the DOS half of
  # its programs (see DosHalf.cmake).
  if(BREVIX_DOS OR BREVIX_DOS_HALF)
    message(STATUS "${brevix_freedos_skipped}: the tests under FreeDOS are skipped; enable them "
      "with -DBREVIX_FREEDOS_IMAGE=<FreeDOS boot diskette> and the packages qemu-system-x86 and mtools")
  endif()
else()
  set(brevix_emulator_FreeDOS
    "${CMAKE_COMMAND}" -E env "BREVIX_FREEDOS_IMAGE=${BREVIX_FREEDOS_IMAGE}"
    "${CMAKE_CURRENT_LIST_DIR}/freedos-run.sh")
  set(brevix_test_suffix_FreeDOS .FreeDOS)
  set(brevix_stderr_FreeDOS ON)
  list(APPEND brevix_dos_emulators FreeDOS)
endif()

if(BREVIX_DOS)
  set(brevix_test_emulators ${brevix_dos_emulators})
else()
  set(brevix_emulator_Target "${CMAKE_CROSSCOMPILING_EMULATOR}")
  set(brevix_test_suffix_Target "")
  set(brevix_stderr_Target ON)
  set(brevix_test_emulators Target)
endif()

# brevix_emulated_test(<name> <script> [EMULATORS <emulator>...]
#                      [STDERR <file>] [PROPERTIES <property> <value>...]
#                      [DEFINES <option>...])
# Registers the check <script> as the test <name> once for each emulator,
# of brevix_test_emulators unless EMULATORS names others, under <name> and
# the emulator's suffix. PROPERTIES are set on every one of the tests.
#
# A Python check (<script> ends in .py) runs as "python3 <script>
# <option>...", where DEFINES are its own options (--program=<path> ...);
# each run also gets one --emulator=<word> for each word of its emulator's
# command, --work-dir=<a folder of the emulator's own> and, where standard
# error reaches the test, --stderr=<file>. A CMake script runs as
# "cmake <define>... -P <script>", where DEFINES are -D<variable>=<value>,
# and gets -DEMULATOR=<the command>, -DWORK_DIR and -DSTDERR the same way.
#
# The work folder is the current binary folder for the tree's own
# emulator, the first of brevix_test_emulators, and a folder named after
# the emulator in it for any other, so that tests of one program under two
# emulators never share a file.
function(brevix_emulated_test name script)
  cmake_parse_arguments(PARSE_ARGV 2 opt "" "STDERR" "EMULATORS;PROPERTIES;DEFINES")
  if(NOT DEFINED opt_EMULATORS)
    set(opt_EMULATORS ${brevix_test_emulators})
  endif()
  list(GET brevix_test_emulators 0 own)
  foreach(emulator IN LISTS opt_EMULATORS)
    set(suffix "${brevix_test_suffix_${emulator}}")
    set(work_dir "${CMAKE_CURRENT_BINARY_DIR}")
    if(NOT emulator STREQUAL own)
      set(work_dir "${work_dir}/${emulator}")
      file(MAKE_DIRECTORY "${work_dir}")
    endif()
    set(with_stderr OFF)
    if(DEFINED opt_STDERR AND brevix_stderr_${emulator})
      set(with_stderr ON)
    endif()
    if(script MATCHES "[.]py$")
      set(options "")
      foreach(word IN LISTS brevix_emulator_${emulator})
        list(APPEND options "--emulator=${word}")
      endforeach()
      if(with_stderr)
        list(APPEND options "--stderr=${opt_STDERR}")
      endif()
      add_test(NAME ${name}${suffix}
        COMMAND "${Python3_EXECUTABLE}" "${script}" ${opt_DEFINES} ${options}
          "--work-dir=${work_dir}")
    else()
      set(stderr "")
      if(with_stderr)
        set(stderr "-DSTDERR=${opt_STDERR}")
      endif()
      add_test(NAME ${name}${suffix}
        COMMAND "${CMAKE_COMMAND}" ${opt_DEFINES} ${stderr}
          "-DEMULATOR=${brevix_emulator_${emulator}}"
          "-DWORK_DIR=${work_dir}"
          -P "${script}")
    endif()
    if(opt_PROPERTIES)
      set_tests_properties(${name}${suffix} PROPERTIES ${opt_PROPERTIES})
    endif()
  endforeach()
endfunction()
