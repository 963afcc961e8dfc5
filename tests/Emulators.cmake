# The emulators that the tests start the programs under, and a function that
# registers a test once for each of them.
#
# brevix_dos_emulators names the DOS emulators found for DOS programs:
# DOSBox, through dosbox-run.sh, and FreeDOS and MSDOS, the FreeDOS and
# MS-DOS kernels in QEMU through qemu-dos-run.sh, each where
# BREVIX_FREEDOS_IMAGE or BREVIX_MSDOS_IMAGE names its boot diskette and
# qemu-system-i386 and mtools are installed.
# brevix_test_emulators names those that run the programs of this tree: the
# DOS emulators in a DOS tree, else Target, the tree's own
# CMAKE_CROSSCOMPILING_EMULATOR, or none. For each name:
#   brevix_emulator_<name>     the command that runs a program, a list;
#   brevix_test_suffix_<name>  the end of its tests' names: empty, or
#                              ".FreeDOS" or ".MSDOS" for those two;
#   brevix_stderr_<name>       true where the program's standard error
#                              reaches the test (DOSBox shows it on its
#                              screen);
#   brevix_cost_<name>         the label of cost of its tests: emulator,
#                              dos-kernel for the DOS kernels in QEMU, or
#                              none for the host's own programs.
# BREVIX_COST_LABEL is that of the tree's own emulator, for the tests that
# run under it by other ways than brevix_emulated_test, which declare it
# with brevix_cost.

set(BREVIX_FREEDOS_IMAGE "" CACHE FILEPATH
  "FreeDOS boot diskette that the DOS programs' tests also run under, in QEMU")
set(BREVIX_MSDOS_IMAGE "" CACHE FILEPATH
  "MS-DOS boot diskette that the DOS programs' tests also run under, in QEMU")

# An emulator keeps a processor busy for the whole of its run, and the
# runs of a DOS kernel in QEMU slow far beyond their share of a processor
# when the processors are shared (see the probe's tests). So each test
# that runs one takes a processor from ctest's resources, which this file
# writes into resources.json at the top of the tree: one slot for each of
# the processors that this configure may use (taskset, cgroups). The test
# presets hand it to ctest, which then starts no more emulators at once
# than there are processors, whatever its -j. Run without it, ctest leaves
# the tests' resources aside.
include(ProcessorCount)
ProcessorCount(brevix_processors)
if(brevix_processors LESS 1)
  set(brevix_processors 1)
endif()
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/resources.json" CONTENT [=[
{
  "version": {"major": 1, "minor": 0},
  "local": [{"processors": [{"id": "0", "slots": @brevix_processors@}]}]
}
]=] @ONLY)

# brevix_cost(<cost> <test>...)
# Declares the cost of the tests, the label of an emulator's cost, or
# nothing: they carry it as a label, for ctest -L, and those that run an
# emulator take one of the processors of resources.json each.
function(brevix_cost cost)
  if(cost)
    set_property(TEST ${ARGN} APPEND PROPERTY LABELS ${cost})
    set_property(TEST ${ARGN} PROPERTY RESOURCE_GROUPS processors:1)
  endif()
endfunction()

# The properties of a test whose run under a DOS kernel does the work of
# many programs' runs, on the kernel's own or through its writes to drive
# C: the probe's 3.5 MB, and the installs with FreeDOS's package tools.
# Alone, such a run takes 10 to 20 s. With the dos tree's tests on two
# processors that each run a busy loop too, it took 35 to 60 s, one
# emulator to a processor; with eight emulators on them at once, the
# installs went past the wrapper's two minutes, which bound one program's
# run of about a second. Those guard against a hang: such a run gets
# fifteen. ctest's own bound on the test is a minute longer, so that the
# wrapper, which names the program and the kernel, is the one that tells
# of a run that does not end.
set(brevix_long_dos_run ENVIRONMENT BREVIX_DOS_TIMEOUT=900 TIMEOUT 960)

set(brevix_emulator_DOSBox "${PROJECT_SOURCE_DIR}/tools/dosbox-run.sh")
set(brevix_test_suffix_DOSBox "")
set(brevix_stderr_DOSBox OFF)
set(brevix_cost_DOSBox emulator)
set(brevix_dos_emulators DOSBox)

# brevix_emulator_options(<variable> [<emulator>] [PREFIX <prefix>])
# Sets <variable> to one option of a check for each word of the emulator's
# command, <prefix><word>: --emulator=<word> unless PREFIX says otherwise.
# The emulator is the tree's own, the first of brevix_test_emulators,
# unless it is named.
function(brevix_emulator_options variable)
  cmake_parse_arguments(PARSE_ARGV 1 opt "" "PREFIX" "")
  set(emulator ${opt_UNPARSED_ARGUMENTS})
  if(NOT emulator)
    list(GET brevix_test_emulators 0 emulator)
  endif()
  if(NOT DEFINED opt_PREFIX)
    set(opt_PREFIX --emulator=)
  endif()
  set(options "")
  foreach(word IN LISTS brevix_emulator_${emulator})
    list(APPEND options "${opt_PREFIX}${word}")
  endforeach()
  set(${variable} "${options}" PARENT_SCOPE)
endfunction()

# The command that enables a kernel's tests, for the message that says they
# are skipped. The presets take the diskettes from the environment, and a
# workflow preset takes no -D, so the command sets the variable in front of
# the workflow of this tree's preset, where the tree is one of build/.
get_filename_component(brevix_build_parent "${PROJECT_BINARY_DIR}" DIRECTORY)
if(brevix_build_parent STREQUAL "${PROJECT_SOURCE_DIR}/build")
  get_filename_component(brevix_preset "${PROJECT_BINARY_DIR}" NAME)
else()
  set(brevix_preset "<preset>")
endif()

# brevix_qemu_dos_emulator(<name> <kernel> <display name>)
# Adds the DOS kernel <kernel> of qemu-dos-run.sh, booted from the diskette
# that BREVIX_<NAME>_IMAGE names, as the emulator <name> with the suffix
# .<name>, or says why its tests are skipped and how to enable them.
function(brevix_qemu_dos_emulator name kernel display)
  string(TOUPPER "BREVIX_${name}_IMAGE" image_variable)
  set(skipped "")
  if(NOT ${image_variable})
    set(skipped "${image_variable} is not set")
  elseif(NOT EXISTS "${${image_variable}}")
    set(skipped "${image_variable} names no file: ${${image_variable}}")
  else()
    find_program(BREVIX_QEMU_I386 qemu-system-i386)
    find_program(BREVIX_MCOPY mcopy)
    find_program(BREVIX_MFORMAT mformat)
    if(NOT BREVIX_QEMU_I386)
      set(skipped "qemu-system-i386 not found (package qemu-system-x86)")
    elseif(NOT BREVIX_MCOPY OR NOT BREVIX_MFORMAT)
      set(skipped "mcopy or mformat not found (package mtools)")
    endif()
  endif()
  if(skipped)
    # A Windows tree runs DOS programs too where they are the DOS half of
    # its programs (see cmake/DosHalf.cmake).
    if(BREVIX_DOS OR BREVIX_DOS_HALF)
      message(STATUS "${skipped}: the tests under ${display} are skipped; enable them with the "
        "packages qemu-system-x86 and mtools and "
        "\"${image_variable}=<${display} boot diskette> cmake --workflow --preset ${brevix_preset}\"")
    endif()
  else()
    set(brevix_emulator_${name}
      "${CMAKE_COMMAND}" -E env "BREVIX_DOS_KERNEL=${kernel}"
      "${image_variable}=${${image_variable}}"
      "${PROJECT_SOURCE_DIR}/tools/qemu-dos-run.sh" PARENT_SCOPE)
    set(brevix_test_suffix_${name} .${name} PARENT_SCOPE)
    set(brevix_stderr_${name} ON PARENT_SCOPE)
    set(brevix_cost_${name} dos-kernel PARENT_SCOPE)
    set(brevix_dos_emulators ${brevix_dos_emulators} ${name} PARENT_SCOPE)
  endif()
endfunction()
brevix_qemu_dos_emulator(FreeDOS freedos FreeDOS)
brevix_qemu_dos_emulator(MSDOS msdos MS-DOS)

if(BREVIX_DOS)
  set(brevix_test_emulators ${brevix_dos_emulators})
else()
  set(brevix_emulator_Target "${CMAKE_CROSSCOMPILING_EMULATOR}")
  set(brevix_test_suffix_Target "")
  set(brevix_stderr_Target ON)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    set(brevix_cost_Target emulator)
  else()
    set(brevix_cost_Target "")
  endif()
  set(brevix_test_emulators Target)
endif()
list(GET brevix_test_emulators 0 brevix_own_emulator)
set(BREVIX_COST_LABEL ${brevix_cost_${brevix_own_emulator}})

# brevix_emulated_test(<name> <script> [EMULATORS <emulator>...]
#                      [STDERR <file>] [PROPERTIES <property> <value>...]
#                      [DEFINES <option>...])
# Registers the check <script> as the test <name> once for each emulator,
# of brevix_test_emulators unless EMULATORS names others, under <name> and
# the emulator's suffix. PROPERTIES are set on every one of the tests.
#
# The check, a Python script, runs as "python3 <script> <option>...",
# where DEFINES are its own options (--program=<path> ...); each run also
# gets one --emulator=<word> for each word of its emulator's command,
# --work-dir=<a folder of the emulator's own> and, where standard error
# reaches the test, --stderr=<file>.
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
    brevix_emulator_options(options ${emulator})
    if(with_stderr)
      list(APPEND options "--stderr=${opt_STDERR}")
    endif()
    add_test(NAME ${name}${suffix}
      COMMAND "${Python3_EXECUTABLE}" "${script}" ${opt_DEFINES} ${options}
        "--work-dir=${work_dir}")
    if(opt_PROPERTIES)
      set_tests_properties(${name}${suffix} PROPERTIES ${opt_PROPERTIES})
    endif()
    brevix_cost("${brevix_cost_${emulator}}" ${name}${suffix})
  endforeach()
endfunction()
