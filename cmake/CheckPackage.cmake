# Builds one package of a configured build tree with CPack, unpacks it as a
# user would and checks what it holds.
#
#   cmake -DBUILD_DIR=<dir> -DGENERATOR=DEB|TGZ|ZIP|FREEDOS|SOURCE -DWORK_DIR=<dir>
#         [-DOBJDUMP=<path>] [-DREADELF=<path>] [-DEXPECTED=<golden brxenc output>]
#         [-DEMULATOR=<list>] [-DNEWLINE=LF|CRLF] [-DSOURCE_DIR=<dir>]
#         [-DGIT=<path>] [-DLINTIAN=<path>] [-DLAYOUT=DOS] [-DBUILT=<dir>]
#         [-DDOS_EMULATORS=<name>... -DDOS_EMULATOR_<name>=<list>...]
#         [-DTARGET_LABEL=<Debian architecture> -DTARGET_PROGRAM=<path>]
#         -P CheckPackage.cmake
#
# DEB, TGZ and ZIP must hold both programs, stripped, and the README and the
# licence (in DEB, the licence as its copyright file, with the changelog),
# and DEB and TGZ the programs' manual pages; each packaged program must
# print its golden output, found beside EXPECTED. The README is the text
# for the people who run the programs: lines of at most 79 characters,
# quoting each program's banner line. DEB and TGZ must name the
# processor of their programs. The Debian package must carry its metadata
# and pass lintian when LINTIAN is given, and the ZIP its texts with CR LF
# line ends. LAYOUT=DOS expects the ZIP of the DOS programs: the programs
# and the texts at its top, under names that DOS can hold, with a
# FILE_ID.DIZ of at most 10 lines of at most 45 ASCII characters that
# names the package's version. FREEDOS is the FreeDOS package that CPack's
# ZIP run of the dos tree makes beside the DOS ZIP; see
# CheckFreeDOSPackage.cmake. SOURCE, the source package, must hold exactly
# the files of the commit checked out in SOURCE_DIR.
#
# BUILT names the folder of the build's programs, which a ZIP must hold
# byte for byte: the Windows programs with their DOS half, which are
# packed as they are built, and of which its README says that they run in
# DOS too. Each packaged program of such a ZIP must also print its golden
# output, with CR LF line ends, under each DOS emulator that DOS_EMULATORS
# names, whose command DOS_EMULATOR_<name> gives.
#
# TARGET_LABEL is the processor that DEB and TGZ must name where the tree
# is built for a target of cmake/toolchains/targets.txt, whose label this
# script does not know: their programs must then have the ELF class, byte
# order and machine of TARGET_PROGRAM, the build's brxenc.

cmake_minimum_required(VERSION 3.25)

foreach(variable IN ITEMS BUILD_DIR GENERATOR WORK_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

set(out "${WORK_DIR}/package-${GENERATOR}")
file(REMOVE_RECURSE "${out}")
file(MAKE_DIRECTORY "${out}/unpacked")

if(GENERATOR STREQUAL "SOURCE")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DGIT=${GIT}" "-DSOURCE_DIR=${SOURCE_DIR}"
      "-DOUTPUT=${out}/source.tar.gz" -DPREFIX=source
      -P "${CMAKE_CURRENT_LIST_DIR}/../packaging/SourcePackage.cmake"
    OUTPUT_VARIABLE log
    ERROR_VARIABLE log
    RESULT_VARIABLE rc)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "the source package could not be made:\n${log}")
  endif()
else()
  set(cpack_generator "${GENERATOR}")
  if(GENERATOR STREQUAL "FREEDOS")
    set(cpack_generator ZIP)
  endif()
  execute_process(
    COMMAND "${CMAKE_CPACK_COMMAND}" -G "${cpack_generator}" --config "${BUILD_DIR}/CPackConfig.cmake"
      -B "${out}"
    WORKING_DIRECTORY "${BUILD_DIR}"
    OUTPUT_VARIABLE log
    ERROR_VARIABLE log
    RESULT_VARIABLE rc)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "cpack -G ${cpack_generator} failed:\n${log}")
  endif()
endif()
# The FreeDOS package is named as DOS writes names, in capitals.
if(GENERATOR STREQUAL "FREEDOS")
  file(GLOB package LIST_DIRECTORIES false "${out}/*.ZIP")
else()
  file(GLOB package LIST_DIRECTORIES false "${out}/*.deb" "${out}/*.tar.gz" "${out}/*.zip")
endif()
list(LENGTH package count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package in ${out}, found: ${package}")
endif()
file(SIZE "${package}" size)
get_filename_component(package_name "${package}" NAME)
message("${package_name}: ${size} bytes")

# Unpacks an archive into ${out}/unpacked.
function(extract_archive)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E tar xf "${package}"
    WORKING_DIRECTORY "${out}/unpacked"
    RESULT_VARIABLE rc)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "could not unpack ${package}")
  endif()
endfunction()

# Unpacks an archive; sets root to the single folder that it holds.
function(unpack_archive)
  extract_archive()
  file(GLOB top LIST_DIRECTORIES true "${out}/unpacked/*")
  list(LENGTH top count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${package_name} holds more than one folder at its top: ${top}")
  endif()
  set(root "${top}" PARENT_SCOPE)
endfunction()

# Fails unless file is printable ASCII in lines each ended by CR LF, as
# DOS's simplest tools show a text; label names it.
function(check_dos_text file label)
  file(READ "${file}" bytes HEX)
  string(REGEX REPLACE "(..)" "\\1 " bytes "${bytes}")
  # Line ends first, so that a CR or LF of its own is left over.
  string(REPLACE "0d 0a " "" rest "${bytes}")
  string(REGEX REPLACE "([2-6][0-9a-f]|7[0-9a-e]) " "" rest "${rest}")
  if(NOT rest STREQUAL "" OR NOT bytes MATCHES "0d 0a $")
    message(FATAL_ERROR "${label} holds more than lines of printable ASCII, each ended by CR LF")
  endif()
endfunction()

# Fails unless every line of file, a text for DOS or Windows, has at most
# 79 columns, so that TYPE and a console of 80 never wrap it; label names
# it.
function(check_text_width file label)
  file(STRINGS "${file}" lines)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "\r$" "" line "${line}")
    string(LENGTH "${line}" length)
    if(length GREATER 79)
      message(FATAL_ERROR "${label} has a line of ${length} columns, more than 79:\n${line}")
    endif()
  endforeach()
endfunction()

# Fails unless the folder root holds exactly the files of the commit
# checked out in SOURCE_DIR; label names the archive that it was unpacked
# from.
function(check_commit_files root label)
  file(GLOB_RECURSE packed LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
  execute_process(
    COMMAND "${GIT}" ls-tree -r --name-only HEAD
    WORKING_DIRECTORY "${SOURCE_DIR}"
    OUTPUT_VARIABLE tracked
    RESULT_VARIABLE rc)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "git ls-tree failed in ${SOURCE_DIR}")
  endif()
  string(REGEX REPLACE "\n$" "" tracked "${tracked}")
  string(REPLACE "\n" ";" tracked "${tracked}")
  set(extra ${packed})
  list(REMOVE_ITEM extra ${tracked})
  set(missing ${tracked})
  list(REMOVE_ITEM missing ${packed})
  if(extra OR missing)
    list(JOIN extra "\n  " extra)
    list(JOIN missing "\n  " missing)
    message(FATAL_ERROR "${label} differs from the tracked sources.\n"
                        "Not in the commit:\n  ${extra}\nMissing:\n  ${missing}")
  endif()
  list(LENGTH packed count)
  message("${label}: the ${count} files of the last commit and nothing else")
endfunction()

if(GENERATOR STREQUAL "SOURCE")
  unpack_archive()
  check_commit_files("${root}" "${package_name}")
  return()
endif()

set(exe "")
set(programs brxenc brxdec)
if(GENERATOR STREQUAL "DEB")
  execute_process(
    COMMAND dpkg-deb -I "${package}"
    OUTPUT_VARIABLE info
    RESULT_VARIABLE rc)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "dpkg-deb -I ${package} failed")
  endif()
  message("${info}")
  foreach(field IN ITEMS
      "Package: brevix" "Version: [0-9]" "Architecture: [a-z0-9]" "Maintainer: [^\n]+<[^\n]+@[^\n]+>"
      "Section: sound" "Description: [^\n]+\n [^\n]")
    if(NOT info MATCHES "\n ${field}")
      message(FATAL_ERROR "${package_name}: no field matching '${field}'")
    endif()
  endforeach()
  execute_process(
    COMMAND dpkg-deb -x "${package}" "${out}/unpacked"
    RESULT_VARIABLE rc)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "dpkg-deb -x ${package} failed")
  endif()
  set(bin "${out}/unpacked/usr/bin")
  # Debian's policy counts the installed size as the files' sizes in KiB,
  # rounded up, and folders not at all.
  file(GLOB_RECURSE files LIST_DIRECTORIES false "${out}/unpacked/*")
  set(bytes 0)
  foreach(file IN LISTS files)
    file(SIZE "${file}" size)
    math(EXPR bytes "${bytes} + ${size}")
  endforeach()
  math(EXPR kib "(${bytes} + 1023) / 1024")
  if(NOT info MATCHES "\n Installed-Size: ${kib}\n")
    message(FATAL_ERROR "${package_name}: its files take ${bytes} bytes, but its Installed-Size is not ${kib}")
  endif()
  # Programs linked with the C library depend on its package; static
  # programs depend on nothing.
  execute_process(
    COMMAND "${OBJDUMP}" -p "${bin}/brxenc"
    OUTPUT_VARIABLE headers
    RESULT_VARIABLE rc)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "objdump -p ${bin}/brxenc failed")
  endif()
  if(headers MATCHES "NEEDED")
    if(NOT info MATCHES "\n Depends: [^\n]*libc6")
      message(FATAL_ERROR "${package_name}: no Depends field naming libc6")
    endif()
    if(NOT info MATCHES "\n Package: brevix\n" OR info MATCHES "\n Provides:")
      message(FATAL_ERROR "${package_name}: dynamic programs in a package other than brevix")
    endif()
  else()
    if(info MATCHES "\n Depends:")
      message(FATAL_ERROR "${package_name}: static programs with a Depends field")
    endif()
    # Static programs have a package of their own name, which stands in
    # for the dynamic one.
    foreach(field IN ITEMS "Package: brevix-static" "Conflicts: brevix" "Replaces: brevix"
        "Provides: brevix")
      if(NOT info MATCHES "\n ${field}\n")
        message(FATAL_ERROR "${package_name}: static programs without the field '${field}'")
      endif()
    endforeach()
  endif()
  # Debian's own checks: any error or warning fails, and the information
  # tags are shown.
  if(LINTIAN)
    execute_process(
      COMMAND "${LINTIAN}" --fail-on error,warning --display-info "${package}"
      OUTPUT_VARIABLE tags
      ERROR_VARIABLE tags
      RESULT_VARIABLE rc)
    if(NOT rc STREQUAL "0")
      message(FATAL_ERROR "${package_name}: lintian fails it:\n${tags}")
    endif()
    message("${package_name}: lintian passes it\n${tags}")
  endif()

  string(REGEX MATCH "\n Package: ([^\n]+)" field "${info}")
  set(name "${CMAKE_MATCH_1}")
  if(NOT package_name MATCHES "^${name}_")
    message(FATAL_ERROR "${package_name}: the file is not named after the package ${name}")
  endif()
  set(doc "${out}/unpacked/usr/share/doc/${name}")
elseif(GENERATOR STREQUAL "TGZ")
  unpack_archive()
  set(bin "${root}/bin")
  set(doc "${root}/share/doc/brevix")
elseif(GENERATOR STREQUAL "ZIP" AND LAYOUT STREQUAL "DOS")
  extract_archive()
  file(GLOB_RECURSE packed LIST_DIRECTORIES true RELATIVE "${out}/unpacked" "${out}/unpacked/*")
  list(SORT packed)
  set(expected_names BRXDEC.EXE BRXENC.EXE FILE_ID.DIZ LICENSE.TXT README.TXT)
  if(NOT packed STREQUAL expected_names)
    message(FATAL_ERROR "${package_name} holds ${packed}, expected ${expected_names}")
  endif()
  set(bin "${out}/unpacked")
  set(doc "${out}/unpacked")
  set(programs BRXENC BRXDEC)
  set(exe ".EXE")
elseif(GENERATOR STREQUAL "ZIP")
  unpack_archive()
  set(bin "${root}/bin")
  set(doc "${root}")
  set(exe ".exe")
elseif(GENERATOR STREQUAL "FREEDOS")
  include("${CMAKE_CURRENT_LIST_DIR}/CheckFreeDOSPackage.cmake")
else()
  message(FATAL_ERROR "unknown GENERATOR '${GENERATOR}'")
endif()

if(GENERATOR STREQUAL "FREEDOS")
  set(readme README.TXT)
  set(texts ${readme} LICENSE.TXT CHANGES.TXT FILE_ID.DIZ)
elseif(LAYOUT STREQUAL "DOS")
  set(readme README.TXT)
  set(texts ${readme} LICENSE.TXT FILE_ID.DIZ)
elseif(GENERATOR STREQUAL "ZIP")
  set(readme README.txt)
  set(texts ${readme} LICENSE.txt)
elseif(GENERATOR STREQUAL "DEB")
  set(readme README)
  set(texts copyright changelog.gz ${readme})
else()
  set(readme README)
  set(texts ${readme} LICENSE)
endif()
foreach(text IN LISTS texts)
  if(NOT EXISTS "${doc}/${text}")
    message(FATAL_ERROR "${package_name} holds no ${text} in ${doc}")
  endif()
  # Compressed as gzip -n does it: no file name, and no time, which would
  # make two builds differ.
  if(text MATCHES "\\.gz$")
    file(READ "${doc}/${text}" header LIMIT 8 HEX)
    if(NOT header STREQUAL "1f8b080000000000")
      message(FATAL_ERROR "${package_name}: ${text} is not gzip data without name and time: ${header}")
    endif()
  endif()
  if(GENERATOR MATCHES "^(ZIP|FREEDOS)$")
    # Read as bytes, since a text read drops carriage returns, and
    # spaced so that a match cannot straddle two bytes.
    file(READ "${doc}/${text}" bytes HEX)
    string(REGEX REPLACE "(..)" "\\1 " bytes "${bytes}")
    string(REGEX MATCHALL "0a " line_feeds "${bytes}")
    string(REGEX MATCHALL "0d 0a " line_ends "${bytes}")
    list(LENGTH line_feeds feeds)
    list(LENGTH line_ends ends)
    if(feeds EQUAL 0 OR NOT feeds EQUAL ends)
      message(FATAL_ERROR "${package_name}: ${text} has line ends other than CR LF")
    endif()
    check_text_width("${doc}/${text}" "${package_name}: ${text}")
  endif()
endforeach()

# A FILE_ID.DIZ is shown as it is by tools that know nothing but plain
# ASCII, DOS's line ends and the limits of 10 lines and 45 characters. It
# names the version of the package that it describes.
if(LAYOUT STREQUAL "DOS")
  check_dos_text("${doc}/FILE_ID.DIZ" "${package_name}: FILE_ID.DIZ")
  file(READ "${doc}/FILE_ID.DIZ" bytes HEX)
  string(REGEX REPLACE "(..)" "\\1 " bytes "${bytes}")
  string(REGEX REPLACE "0d 0a $" "" bytes "${bytes}")
  string(REPLACE "0d 0a " ";" diz_lines "${bytes}")
  list(LENGTH diz_lines count)
  if(count GREATER 10)
    message(FATAL_ERROR "${package_name}: FILE_ID.DIZ has ${count} lines, more than 10")
  endif()
  foreach(line IN LISTS diz_lines)
    string(LENGTH "${line}" length)
    math(EXPR length "${length} / 3")
    if(length GREATER 45)
      message(FATAL_ERROR "${package_name}: FILE_ID.DIZ has a line of ${length} characters, more than 45")
    endif()
  endforeach()
  file(STRINGS "${BUILD_DIR}/CPackConfig.cmake" version REGEX "^set\\(CPACK_PACKAGE_VERSION ")
  string(REGEX REPLACE "^.*\"(.*)\".*$" "\\1" version "${version}")
  file(READ "${doc}/FILE_ID.DIZ" diz)
  string(REPLACE "." "\\." version_pattern "${version}")
  if(NOT diz MATCHES "(^|[ v])${version_pattern}([ \r\n]|$)")
    message(FATAL_ERROR "${package_name}: FILE_ID.DIZ does not name the version ${version}:\n${diz}")
  endif()
endif()

# The README is short-lined, for a console or a plain editor, and gives
# the programs' banners as they print them.
file(STRINGS "${doc}/${readme}" lines)
foreach(line IN LISTS lines)
  string(LENGTH "${line}" length)
  if(length GREATER 79)
    message(FATAL_ERROR "${package_name}: ${readme} has a line of ${length} characters:\n${line}")
  endif()
endforeach()
# Its title is one line, which names the platform.
list(GET lines 0 title)
list(GET lines 1 after_title)
string(REGEX REPLACE "\r$" "" title "${title}")
string(REGEX REPLACE "\r$" "" after_title "${after_title}")
if(NOT title MATCHES "^Brevix console tools [0-9.]+ for (Linux|Windows|DOS)$"
    OR NOT after_title STREQUAL "")
  message(FATAL_ERROR "${package_name}: ${readme}'s title is not one line naming the platform:\n"
    "${title}\n${after_title}")
endif()
file(READ "${doc}/${readme}" readme_text)
get_filename_component(golden_dir "${EXPECTED}" DIRECTORY)
foreach(program IN ITEMS brxenc brxdec)
  file(STRINGS "${golden_dir}/${program}.out" banner REGEX "^Brevix ")
  string(FIND "${readme_text}" "${banner}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${package_name}: ${readme} does not give the banner line '${banner}'")
  endif()
endforeach()

# Where the programs carry their DOS half, the README says that they run
# in DOS too, and nowhere else.
string(FIND "${readme_text}" "also run in DOS" at)
if(BUILT AND at EQUAL -1)
  message(FATAL_ERROR "${package_name}: ${readme} does not say that the programs also run in DOS")
elseif(NOT BUILT AND NOT at EQUAL -1)
  message(FATAL_ERROR "${package_name}: ${readme} says that the programs also run in DOS, "
                      "which they do not")
endif()

# Both manual pages, compressed, where man finds them.
if(GENERATOR STREQUAL "DEB" OR GENERATOR STREQUAL "TGZ")
  foreach(program IN ITEMS brxenc brxdec)
    set(page "${bin}/../share/man/man1/${program}.1.gz")
    if(NOT EXISTS "${page}")
      message(FATAL_ERROR "${package_name} holds no manual page share/man/man1/${program}.1.gz")
    endif()
    file(READ "${page}" header LIMIT 8 HEX)
    if(NOT header STREQUAL "1f8b080000000000")
      message(FATAL_ERROR "${package_name}: ${program}.1.gz is not gzip data without name and time: ${header}")
    endif()
  endforeach()
endif()

# The Debian package gives the licence in its copyright file, in the
# machine-readable form: its own paragraph, each line indented by one space
# and each empty line written as a dot. Read back, it must be LICENSE.
if(GENERATOR STREQUAL "DEB")
  file(READ "${doc}/copyright" copyright)
  if(NOT copyright MATCHES "^Format: https://www\\.debian\\.org/doc/packaging-manuals/copyright-format/1\\.0/\n")
    message(FATAL_ERROR "${package_name}: the copyright file is not in the machine-readable form:\n${copyright}")
  endif()
  if(NOT copyright MATCHES "\n\nLicense: ([^\n]+)\n(( [^\n]*\n)+)$")
    message(FATAL_ERROR "${package_name}: the copyright file ends in no licence paragraph:\n${copyright}")
  endif()
  string(REGEX REPLACE "(^|\n) " "\\1" licence "${CMAKE_MATCH_2}")
  # A match takes the line end before a dot line, so a dot line that
  # follows another is left for the next pass.
  set(before "")
  while(NOT licence STREQUAL before)
    set(before "${licence}")
    string(REGEX REPLACE "(^|\n)\\.\n" "\\1\n" licence "${licence}")
  endwhile()
  file(READ "${SOURCE_DIR}/LICENSE" expected_licence)
  if(NOT licence STREQUAL expected_licence)
    message(FATAL_ERROR "${package_name}: the copyright file's licence is not LICENSE:\n${licence}")
  endif()
endif()

# The processor that a Linux package names, by Debian's name or the
# tarball's, must be the one that its programs are built for, as their ELF
# header gives it: the class and the machine that readelf -h prints.
set(elf_amd64 "ELF64" "Advanced Micro Devices X86-64")
set(elf_x86_64 ${elf_amd64})
set(elf_i386 "ELF32" "Intel 80386")
set(elf_i686 ${elf_i386})
set(elf_arm64 "ELF64" "AArch64")
set(elf_aarch64 ${elf_arm64})
set(elf_s390x "ELF64" "IBM S/390")
if(GENERATOR STREQUAL "DEB" OR GENERATOR STREQUAL "TGZ")
  if(GENERATOR STREQUAL "DEB")
    string(REGEX MATCH "\n Architecture: ([^\n]+)" field "${info}")
  else()
    string(REGEX MATCH "-Linux-([^-]+)\\.tar\\.gz$" field "${package_name}")
  endif()
  set(label "${CMAKE_MATCH_1}")
  execute_process(
    COMMAND "${READELF}" -h "${bin}/brxenc"
    OUTPUT_VARIABLE header
    RESULT_VARIABLE rc)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "readelf -h ${bin}/brxenc failed")
  endif()
  # A tarball of static programs is named apart from that of dynamic
  # ones, as the Debian packages are.
  if(GENERATOR STREQUAL "TGZ")
    execute_process(
      COMMAND "${OBJDUMP}" -p "${bin}/brxenc"
      OUTPUT_VARIABLE headers
      RESULT_VARIABLE rc)
    if(NOT rc STREQUAL "0")
      message(FATAL_ERROR "objdump -p ${bin}/brxenc failed")
    endif()
    if(headers MATCHES "NEEDED")
      set(name_start "brevix-[0-9]")
    else()
      set(name_start "brevix-static-[0-9]")
    endif()
    if(NOT package_name MATCHES "^${name_start}")
      message(FATAL_ERROR "${package_name}: a tarball of these programs is named ${name_start}...")
    endif()
  endif()
  if(DEFINED TARGET_LABEL)
    if(NOT label STREQUAL TARGET_LABEL)
      message(FATAL_ERROR "${package_name} says ${label}, not ${TARGET_LABEL}")
    endif()
    execute_process(
      COMMAND "${READELF}" -h "${TARGET_PROGRAM}"
      OUTPUT_VARIABLE built_header
      RESULT_VARIABLE rc)
    if(NOT rc STREQUAL "0")
      message(FATAL_ERROR "readelf -h ${TARGET_PROGRAM} failed")
    endif()
    foreach(field IN ITEMS Class Data Machine)
      string(REGEX MATCH "\n *${field}: *([^\n]*)" line "${built_header}")
      set(value "${CMAKE_MATCH_1}")
      if(value STREQUAL "" OR NOT header MATCHES "\n *${field}: *${value}\n")
        message(FATAL_ERROR "${package_name}: its brxenc has another ${field} than "
          "${TARGET_PROGRAM}'s ('${value}'):\n${header}")
      endif()
      list(APPEND elf "${value}")
    endforeach()
    list(JOIN elf ", " elf)
    message("${package_name}: labelled ${label}, for programs of ${elf}")
  else()
    if(NOT DEFINED elf_${label})
      message(FATAL_ERROR "${package_name}: no processor known by the label '${label}'")
    endif()
    list(GET elf_${label} 0 class)
    list(GET elf_${label} 1 machine)
    if(NOT header MATCHES "\n *Class: *${class}\n" OR NOT header MATCHES "\n *Machine: *${machine}\n")
      message(FATAL_ERROR "${package_name} says ${label}, but holds programs for another processor:\n${header}")
    endif()
    message("${package_name}: labelled ${label}, for ${class} ${machine} programs")
  endif()
endif()

foreach(program IN LISTS programs)
  set(file "${bin}/${program}${exe}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${package_name} holds no ${program}${exe} in ${bin}")
  endif()
  # A DOS program is its header and its image alone, with no symbol table
  # to strip.
  if(LAYOUT STREQUAL "DOS")
    continue()
  endif()
  # A stripped program has no symbol table left: GNU objdump says so,
  # LLVM's lists nothing.
  execute_process(
    COMMAND "${OBJDUMP}" -t "${file}"
    OUTPUT_VARIABLE symbols
    RESULT_VARIABLE rc)
  if(NOT rc STREQUAL "0" OR NOT symbols MATCHES "SYMBOL TABLE:[\r\n]*(no symbols)?[\r\n]*$")
    message(FATAL_ERROR "${package_name}: ${program}${exe} is not stripped")
  endif()
endforeach()

foreach(program IN LISTS programs)
  string(TOLOWER "${program}" golden)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DPROGRAM=${bin}/${program}${exe}" "-DEMULATOR=${EMULATOR}"
      "-DEXPECTED=${golden_dir}/${golden}.out" "-DNEWLINE=${NEWLINE}" "-DWORK_DIR=${out}"
      -P "${CMAKE_CURRENT_LIST_DIR}/CheckProgramOutput.cmake"
    RESULT_VARIABLE rc)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "${package_name}: the packaged ${program}${exe} does not print its banner")
  endif()
  if(BUILT)
    execute_process(
      COMMAND "${CMAKE_COMMAND}" -E compare_files "${bin}/${program}${exe}" "${BUILT}/${program}${exe}"
      RESULT_VARIABLE differs)
    if(differs)
      message(FATAL_ERROR "${package_name}: ${program}${exe} is not the build's ${BUILT}/${program}${exe}")
    endif()
  endif()
  foreach(dos_emulator IN LISTS DOS_EMULATORS)
    execute_process(
      COMMAND "${CMAKE_COMMAND}" "-DPROGRAM=${bin}/${program}${exe}"
        "-DEMULATOR=${DOS_EMULATOR_${dos_emulator}}" "-DEXPECTED=${golden_dir}/${golden}.out"
        -DNEWLINE=CRLF "-DWORK_DIR=${out}" -P "${CMAKE_CURRENT_LIST_DIR}/CheckProgramOutput.cmake"
      RESULT_VARIABLE rc)
    if(NOT rc STREQUAL "0")
      message(FATAL_ERROR "${package_name}: the packaged ${program}${exe} does not print its banner in ${dos_emulator}")
    endif()
    message("${package_name}: ${program}${exe} prints its banner in ${dos_emulator} too")
  endforeach()
endforeach()
message("${package_name}: both programs, stripped, with the README and the licence")
