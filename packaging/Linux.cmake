# The Linux layout, included by Packaging.cmake: the programs in bin/,
# their manual pages, and the texts in the tarball's share/doc/brevix/ or,
# in Debian's forms, in the Debian package's /usr/share/doc/<package>/.

install(TARGETS ${BREVIX_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)

# gzip -n leaves out the name and time of the file, so that the bytes
# depend on the text alone.
find_program(BREVIX_GZIP gzip REQUIRED)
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

# The manual pages, in section 1 as user commands, compressed as Debian
# keeps them; with the other texts in the tarball.
set(manual_pages "")
foreach(program IN LISTS BREVIX_PROGRAMS)
  brevix_gzip("${PROJECT_BINARY_DIR}/man/${program}.1" "${program}.1" manual_pages)
endforeach()
install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT texts)
install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
  COMPONENT debian EXCLUDE_FROM_ALL)

# Static programs, as the static preset and the cross trees build them,
# make a Debian package of another name, so that it never takes the file
# name of the dynamic build's package; either stands in for the other.
# Debian's checks pass static programs in a package whose name ends in
# -static, as a choice that the name states. Its tarball is named so too.
# BREVIX_STATIC_PROGRAMS says which, for the package tests too.
if(CMAKE_EXE_LINKER_FLAGS MATCHES "(^| )-static( |$)")
  set(BREVIX_STATIC_PROGRAMS ON)
  set(CPACK_DEBIAN_PACKAGE_NAME brevix-static)
  set(CPACK_DEBIAN_PACKAGE_CONFLICTS brevix)
  set(CPACK_DEBIAN_PACKAGE_REPLACES brevix)
  set(CPACK_DEBIAN_PACKAGE_PROVIDES brevix)
else()
  set(BREVIX_STATIC_PROGRAMS OFF)
  set(CPACK_DEBIAN_PACKAGE_NAME brevix)
endif()

# The README is written at the end of this file.
set(user_text "${PROJECT_BINARY_DIR}/doc/README")
install(FILES "${user_text}" LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT texts)

# Debian's texts: the licence in the copyright file's machine-readable
# form (see package-texts.py); the changelog; the README; and, compressed
# as dh_compress would, the changelog and every text over 4 kB.
set(debian_dir "${PROJECT_BINARY_DIR}/debian")
brevix_package_text(copyright "${debian_dir}/copyright" LF
  "${CMAKE_CURRENT_LIST_DIR}/debian-copyright.in" "${PROJECT_SOURCE_DIR}/LICENSE")
set(debian_texts "")
brevix_gzip("${PROJECT_SOURCE_DIR}/CHANGELOG" changelog debian_texts)
# Debian keeps a package's texts in a folder named after the package.
install(FILES "${debian_dir}/copyright" "${user_text}" ${debian_texts}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_PACKAGE_NAME}
  COMPONENT debian EXCLUDE_FROM_ALL)
add_custom_target(brevix_compressed ALL DEPENDS ${manual_pages} ${debian_texts})

# Debian's name of the processor: amd64 for x86-64, else the table of
# targets' for the row of that name (i386 for i686, as a host's -m32 tree
# is too), else the processor's own.
brevix_target_row(name "${BREVIX_TARGET_PROCESSOR}")
if(BREVIX_TARGET_PROCESSOR STREQUAL "x86_64")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
elseif(DEFINED BREVIX_TARGET_ROW_NAME)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${BREVIX_TARGET_ROW_DEBIAN}")
else()
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${BREVIX_TARGET_PROCESSOR}")
endif()

# The tarball's name says which processor the programs are built for,
# and whether they are static, as the Debian package's does.
set(CPACK_PACKAGE_FILE_NAME
  "${CPACK_DEBIAN_PACKAGE_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${BREVIX_TARGET_PROCESSOR}")

if(CMAKE_CROSSCOMPILING AND NOT BREVIX_STATIC_PROGRAMS)
  # dpkg-shlibdeps finds the libraries of the host's architectures alone,
  # not those of a cross compiler's C library, so it cannot give dynamic
  # cross programs their dependencies.
  message(STATUS "Dynamic programs for another processor: no Debian package is made "
    "for ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}, only the tarball")
  set(CPACK_GENERATOR TGZ)
else()
  set(CPACK_GENERATOR DEB TGZ)
endif()

# The Debian package installs into /usr, and takes its dependencies from
# what the programs are linked with.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BREVIX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
# The description, in lines of Debian's width, which CPackOptions.cmake
# reads when CPack runs.
set(CPACK_BREVIX_DEBIAN_DESCRIPTION "${debian_dir}/description")
brevix_package_text(description "${CPACK_BREVIX_DEBIAN_DESCRIPTION}" LF)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
list(APPEND CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/DebianInstalledSize.cmake")

# The README for the people who run the programs, which tells how to
# install the Debian package only where one is made.
set(platforms linux)
if(DEB IN_LIST CPACK_GENERATOR)
  list(APPEND platforms deb)
endif()
set(BREVIX_DEB_FILE
  "${CPACK_DEBIAN_PACKAGE_NAME}_${PROJECT_VERSION}_${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}.deb")
brevix_package_text(readme "${user_text}" LF "${brevix_readme}" PLATFORMS ${platforms}
  VALUES BREVIX_DEB_FILE CPACK_DEBIAN_PACKAGE_NAME)
