# What is installed and packed: the two programs, stripped, with a text for
# the people who run them (see UserText.cmake) and the licence. Linux gets
# a Debian package and a tarball, Windows and DOS a ZIP; the source
# package holds the last commit's files alone, this README among them.
#
# The files come in three components. "programs" and "texts" are what a
# plain install and the archives hold; the Debian package takes "debian"
# in place of "texts", which gives the texts the form and places that
# Debian's policy asks for (see CPackOptions.cmake). "programs" holds the
# programs alone: an archive lists the folders of each component's files
# once for each component, and share/ must come once.

include(GNUInstallDirs)

# The maintainer, whom the Debian package names in its control file and
# its copyright file. Every value that a file below is made from is set
# before that file is written: the cache holds it only from the second
# configuration on, and the first must make the same bytes.
set(BREVIX_PACKAGE_MAINTAINER "Brevix Audio Team <audio-team@brevix.example>" CACHE STRING
  "The maintainer named in the Debian package")

# Linux trees pack manual pages and Debian's texts; Windows and DOS have
# neither.
if(NOT WIN32 AND NOT BREVIX_DOS)
  set(unix_layout ON)
else()
  set(unix_layout OFF)
endif()

# brevix_install_at_top(<component> FILE|PROGRAM <file> [<name>])
#
# Installs <file> at the top of the prefix, renamed to <name> when that is
# given. install(... DESTINATION .) would put it there too, but would
# report it as <prefix>/./<name>.
function(brevix_install_at_top component type file)
  set(rename "")
  if(ARGC GREATER 3)
    set(rename "RENAME \"${ARGV3}\"")
  endif()
  install(CODE
    "file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}\" TYPE ${type} FILES \"${file}\" ${rename})"
    COMPONENT ${component})
endfunction()

if(BREVIX_DOS)
  # A DOS user unpacks the ZIP into a folder of his own and finds the
  # programs and the texts side by side, under names that DOS can hold
  # (eight characters, a dot and three), the texts with DOS's line ends.
  # The programs carry no symbols to strip. The licence holds no @ or
  # #cmakedefine, so @ONLY copies it as it is, bar the line ends; the
  # README is written at the end of this file.
  brevix_install_at_top(programs PROGRAM $<TARGET_FILE:brxenc> BRXENC.EXE)
  brevix_install_at_top(programs PROGRAM $<TARGET_FILE:brxdec> BRXDEC.EXE)
  configure_file(LICENSE "${PROJECT_BINARY_DIR}/dos/LICENSE.TXT" @ONLY NEWLINE_STYLE CRLF)
  # The description that DOS file lists and BBSes show of an archive: at
  # most ten lines of at most 45 ASCII characters.
  configure_file(cmake/FILE_ID.DIZ.in "${PROJECT_BINARY_DIR}/dos/FILE_ID.DIZ" @ONLY NEWLINE_STYLE CRLF)
  foreach(text IN ITEMS README.TXT LICENSE.TXT FILE_ID.DIZ)
    brevix_install_at_top(texts FILE "${PROJECT_BINARY_DIR}/dos/${text}")
  endforeach()
elseif(BREVIX_DOS_HALF)
  # The Windows programs with their DOS half are stripped before they are
  # combined, and a strip would drop that half again (see DosHalf.cmake),
  # so they are installed as they are built, which CPack does not strip.
  install(PROGRAMS $<TARGET_FILE:brxenc> $<TARGET_FILE:brxdec>
    DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
else()
  install(TARGETS brxenc brxdec RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
endif()

if(unix_layout)
  # gzip -n leaves out the name and time of the file, so that the bytes
  # depend on the text alone.
  find_program(BREVIX_GZIP gzip REQUIRED)
endif()
# brevix_gzip(<source> <name> <list>): compresses the source file into
# <name>.gz in the build tree, as dh_compress would, and appends its path
# to the list.
function(brevix_gzip source name list)
  set(copy "${PROJECT_BINARY_DIR}/gz/${name}")
  add_custom_command(OUTPUT "${copy}.gz"
    COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${copy}"
    COMMAND "${BREVIX_GZIP}" -9nf "${copy}"
    DEPENDS "${source}"
    VERBATIM)
  set(${list} ${${list}} "${copy}.gz" PARENT_SCOPE)
endfunction()
set(compressed "")

# The manual pages, in section 1 as user commands, compressed as Debian
# keeps them; with the other texts in the archives.
if(unix_layout)
  set(manual_pages "")
  foreach(program IN ITEMS brxenc brxdec)
    brevix_gzip("${PROJECT_SOURCE_DIR}/${program}/${program}.1" "${program}.1" manual_pages)
  endforeach()
  list(APPEND compressed ${manual_pages})
  install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT texts)
  install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
    COMPONENT debian EXCLUDE_FROM_ALL)
endif()

# Static programs, as the static preset and the cross trees build them,
# make a Debian package of another name, so that it never takes the file
# name of the dynamic build's package; either stands in for the other.
# Debian's checks pass static programs in a package whose name ends in
# -static, as a choice that the name states.
# Its tarball is named so too.
if(unix_layout AND CMAKE_EXE_LINKER_FLAGS MATCHES "(^| )-static( |$)")
  set(CPACK_DEBIAN_PACKAGE_NAME brevix-static)
  set(CPACK_DEBIAN_PACKAGE_CONFLICTS brevix)
  set(CPACK_DEBIAN_PACKAGE_REPLACES brevix)
  set(CPACK_DEBIAN_PACKAGE_PROVIDES brevix)
else()
  set(CPACK_DEBIAN_PACKAGE_NAME brevix)
endif()

if(BREVIX_DOS)
  # The texts are installed with the programs above.
elseif(WIN32)
  # A Windows user unpacks a ZIP and expects the texts beside bin/, with
  # the system's line ends, and named so that a double-click opens them.
  # The licence holds no @ or #cmakedefine, so @ONLY copies it as it is,
  # bar the line ends; the README is written at the end of this file.
  configure_file(LICENSE "${PROJECT_BINARY_DIR}/crlf/LICENSE.txt" @ONLY NEWLINE_STYLE CRLF)
  foreach(text IN ITEMS README.txt LICENSE.txt)
    brevix_install_at_top(texts FILE "${PROJECT_BINARY_DIR}/crlf/${text}")
  endforeach()
else()
  # The README is written at the end of this file.
  set(user_text "${PROJECT_BINARY_DIR}/doc/README")
  install(FILES "${user_text}" LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT texts)

  # Debian's texts: the licence in the copyright file's machine-readable
  # form, where a paragraph's lines are indented by one space and an empty
  # line is written as a dot; the changelog; the README; and, compressed
  # as dh_compress would, the changelog and every text over 4 kB.
  file(READ LICENSE license)
  string(REGEX REPLACE "\n$" "" license "${license}")
  string(REPLACE "\n\n" "\n.\n" license "${license}")
  string(REPLACE "\n" "\n " BREVIX_LICENSE_PARAGRAPH " ${license}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/LICENSE")
  set(debian_dir "${PROJECT_BINARY_DIR}/debian")
  configure_file(cmake/debian-copyright.in "${debian_dir}/copyright" @ONLY)
  set(debian_texts "")
  brevix_gzip("${PROJECT_SOURCE_DIR}/CHANGELOG" changelog debian_texts)
  list(APPEND compressed ${debian_texts})
  # Debian keeps a package's texts in a folder named after the package.
  install(FILES "${debian_dir}/copyright" "${user_text}" ${debian_texts}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_PACKAGE_NAME}
    COMPONENT debian EXCLUDE_FROM_ALL)
endif()
if(compressed)
  add_custom_target(brevix_compressed ALL DEPENDS ${compressed})
endif()

# Settings that CPack takes when it runs, once per generator.
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/CPackOptions.cmake")
set(CPACK_BREVIX_SOURCE_DATE_EPOCH "${BREVIX_SOURCE_DATE_EPOCH}")

set(CPACK_PACKAGE_VENDOR "Brevix Audio Team")
# The programs encode and decode nothing: they print their banners and
# usage, and the summary says no more.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "banners and usage texts of the Brevix audio tools, for the console")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_RESOURCE_FILE_README "${PROJECT_SOURCE_DIR}/README.md")
set(CPACK_STRIP_FILES ON)
# The packages name the processor that the programs are built for, which
# is not always the host's: a cross toolchain names its target, and a tree
# built with -m32 on x86-64 still says x86_64 but has 4-byte pointers.
string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" BREVIX_TARGET_PROCESSOR)
if(BREVIX_TARGET_PROCESSOR MATCHES "^(x86_64|amd64)$")
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(BREVIX_TARGET_PROCESSOR i686)
  else()
    set(BREVIX_TARGET_PROCESSOR x86_64)
  endif()
elseif(BREVIX_TARGET_PROCESSOR MATCHES "^i[3-6]86|x86$")
  set(BREVIX_TARGET_PROCESSOR i686)
elseif(BREVIX_TARGET_PROCESSOR STREQUAL "arm64")
  set(BREVIX_TARGET_PROCESSOR aarch64)
endif()
# Debian's names of the same processors.
set(debian_architecture_x86_64 amd64)
set(debian_architecture_i686 i386)
set(debian_architecture_aarch64 arm64)
set(debian_architecture_s390x s390x)
if(DEFINED debian_architecture_${BREVIX_TARGET_PROCESSOR})
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${debian_architecture_${BREVIX_TARGET_PROCESSOR}}")
else()
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${BREVIX_TARGET_PROCESSOR}")
endif()

# The name says which system and processor the programs are built for,
# and for Linux whether they are static, as the Debian package's does.
set(CPACK_PACKAGE_FILE_NAME
  "brevix-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${BREVIX_TARGET_PROCESSOR}")
if(unix_layout)
  set(CPACK_PACKAGE_FILE_NAME
    "${CPACK_DEBIAN_PACKAGE_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${BREVIX_TARGET_PROCESSOR}")
endif()

if(BREVIX_DOS)
  # DOS is no system that CMake knows, and the ZIP's files go at its top,
  # since a folder named after the package would not be a DOS name.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "brevix-${PROJECT_VERSION}-DOS")
  set(CPACK_BREVIX_FLAT_ARCHIVE ON)
elseif(WIN32)
  set(CPACK_GENERATOR ZIP)
elseif(CMAKE_CROSSCOMPILING AND NOT CMAKE_EXE_LINKER_FLAGS MATCHES "(^| )-static( |$)")
  # dpkg-shlibdeps finds the libraries of the host's architectures alone,
  # not those of a cross compiler's C library, so it cannot give dynamic
  # cross programs their dependencies.
  message(STATUS "Dynamic programs for another processor: no Debian package is made "
    "for ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}, only the tarball")
  set(CPACK_GENERATOR TGZ)
else()
  set(CPACK_GENERATOR DEB TGZ)
endif()
# CPack's ZIP writer gives each entry's CRC-32 and sizes after its data
# alone; a rewrite in Python puts them in its local header, where a DOS
# reader that walks the entries needs them (see CPackZipSizes.cmake).
if(CPACK_GENERATOR STREQUAL "ZIP")
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(CPACK_BREVIX_PYTHON "${Python3_EXECUTABLE}")
  set(CPACK_BREVIX_ZIP_LOCAL_SIZES "${PROJECT_SOURCE_DIR}/cmake/zip-local-sizes.py")
  set(CPACK_BREVIX_ZIP_SIZES_SCRIPT "${PROJECT_SOURCE_DIR}/cmake/CPackZipSizes.cmake")
  list(APPEND CPACK_POST_BUILD_SCRIPTS "${CPACK_BREVIX_ZIP_SIZES_SCRIPT}")
endif()
# The Linux text tells how to install the Debian package only where one is
# made.
set(linux_packages linux)
if(DEB IN_LIST CPACK_GENERATOR)
  list(APPEND linux_packages deb)
endif()

# The Debian package installs into /usr, and takes its dependencies from
# what the programs are linked with.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BREVIX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
# Its first line is the summary above. Its lines are short enough for the
# FreeDOS package's metadata too, which gives them after "Summary: ", in
# 79 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "brxenc, the Brevix Audio Encoding Utility, and brxdec, the Brevix
Audio Decoder, write their banners and usage texts to the console; the
encoder also warns that there is not enough memory to encode audio.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
if(unix_layout)
  set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/DebianInstalledSize.cmake")
endif()

# The README for the people who run the programs, written once the names
# of the packages that it gives are set.
include(cmake/UserText.cmake)
if(BREVIX_DOS)
  brevix_user_text(dos "${PROJECT_BINARY_DIR}/dos/README.TXT" CRLF)
elseif(BREVIX_DOS_HALF)
  brevix_user_text(windows dual "${PROJECT_BINARY_DIR}/crlf/README.txt" CRLF)
elseif(WIN32)
  brevix_user_text(windows "${PROJECT_BINARY_DIR}/crlf/README.txt" CRLF)
else()
  set(BREVIX_DEB_FILE
    "${CPACK_DEBIAN_PACKAGE_NAME}_${PROJECT_VERSION}_${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}.deb")
  brevix_user_text(${linux_packages} "${user_text}" UNIX)
endif()

if(BREVIX_DOS)
  include(cmake/FreeDOS.cmake)
endif()

include(CPack)

# The source package is what git archive makes of the last commit; see
# SourcePackage.cmake. CPack writes a source configuration of its own,
# which would give package_source to CPack's copy of the working tree, so
# it is removed.
file(REMOVE "${PROJECT_BINARY_DIR}/CPackSourceConfig.cmake")
find_program(BREVIX_GIT git)
if(BREVIX_GIT AND EXISTS "${PROJECT_SOURCE_DIR}/.git")
  set(source_package "brevix-${PROJECT_VERSION}-source")
  add_custom_target(package_source
    COMMAND "${CMAKE_COMMAND}" "-DGIT=${BREVIX_GIT}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
      "-DOUTPUT=${PROJECT_BINARY_DIR}/${source_package}.tar.gz" "-DPREFIX=${source_package}"
      -P "${PROJECT_SOURCE_DIR}/cmake/SourcePackage.cmake"
    COMMENT "Making ${source_package}.tar.gz from the last commit"
    VERBATIM)
else()
  message(STATUS "Not a git checkout: the package_source target is skipped")
endif()
