# The FreeDOS package, BREVIX.ZIP, which FreeDOS's package tools install
# into the FreeDOS folder: its metadata in APPINFO\BREVIX.LSM, the
# programs in BIN\, the texts in DOC\BREVIX\ and the sources, zipped
# whole, in SOURCE\BREVIX\SOURCES.ZIP. Every name fits DOS's eight
# characters, a dot and three. Included by DOS.cmake, after the DOS
# ZIP's files and the package's settings.
#
# Its files form the component "freedos", which a plain install leaves
# out. The DOS ZIP's CPack run writes it, once it has made the DOS ZIP,
# from an install of that component (see CPackRewrite.cmake), since one
# run names all its archives alike and this one must be named BREVIX.ZIP.

# The package is named after the project, and its sources are those of
# the commit, so a tree that is no git checkout cannot make it (see
# DOS.cmake).
string(TOUPPER "${PROJECT_NAME}" brevix_freedos_name)
if(NOT brevix_freedos_name MATCHES "^[A-Z0-9_]+$" OR brevix_freedos_name MATCHES "^.........")
  message(FATAL_ERROR "${brevix_freedos_name} is no name for a FreeDOS package")
endif()
set(freedos_dir "${PROJECT_BINARY_DIR}/freedos")

# The metadata. The date of entry is the day of the time that the build
# writes into its packages.
brevix_epoch_day(brevix_entered_date)
# A value goes on in lines that begin with spaces. The summary is the
# Debian package's description; the copying policy is the rights line's
# terms and the licence's paragraph of permission, which follows that
# line in LICENSE. configure_file gives the template's lines CR LF, but
# not the line ends within a value, which are written as CR LF here.
string(REPLACE "\n" "\r\n  " brevix_lsm_summary "${BREVIX_PACKAGE_DESCRIPTION}")
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" license)
string(FIND "${license}" "\n${BREVIX_RIGHTS}\n\n" at)
if(at LESS 0)
  message(FATAL_ERROR "LICENSE does not give the rights line of cmake/Product.cmake, "
    "'${BREVIX_RIGHTS}', on a line of its own before its terms")
endif()
string(LENGTH "\n${BREVIX_RIGHTS}\n\n" length)
math(EXPR at "${at} + ${length}")
string(SUBSTRING "${license}" ${at} -1 terms)
string(REGEX MATCH "^[^\n]+(\n[^\n]+)*" terms "${terms}")
string(REPLACE "\n" "\r\n  " terms "${terms}")
set(brevix_lsm_copying "${BREVIX_RIGHTS_TERMS}\r\n  ${terms}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/BREVIX.LSM.in" "${freedos_dir}/${brevix_freedos_name}.LSM"
  @ONLY NEWLINE_STYLE CRLF)
# The changes, from the changelog, as a DOS user reads them: each entry's
# Debian header ("brevix (0.9) unstable; urgency=medium") becomes
# "Version 0.9", and its trailer, the maintainer's name and address and
# the time, the line "Released on 22 Dec 2026." after its items.
file(STRINGS "${PROJECT_SOURCE_DIR}/CHANGELOG" lines)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/CHANGELOG")
string(CONCAT changes "Changes of the Brevix console tools\n"
  "===================================\n")
foreach(line IN LISTS lines)
  if(line MATCHES "^[a-z0-9][a-z0-9.+-]* \\(([^)]+)\\) [^;]+; urgency=[a-z]+$")
    string(APPEND changes "\nVersion ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^ -- [^<]+<[^>]+>  [A-Z][a-z][a-z], +([0-9]+ [A-Z][a-z][a-z] [0-9]+) ")
    string(APPEND changes "  Released on ${CMAKE_MATCH_1}.\n")
  elseif(line MATCHES "^ -- ")
    message(FATAL_ERROR "CHANGELOG: a trailer that gives no date as Debian writes it: ${line}")
  elseif(NOT line STREQUAL "")
    string(APPEND changes "${line}\n")
  endif()
endforeach()
# The items keep their blank line before the release line.
string(REPLACE "\n  Released on" "\n\n  Released on" changes "${changes}")
file(CONFIGURE OUTPUT "${freedos_dir}/CHANGES.TXT" CONTENT "${changes}" NEWLINE_STYLE CRLF)

# The sources of the commit, made again whenever HEAD moves, which git
# records in HEAD's log.
add_custom_command(OUTPUT "${freedos_dir}/SOURCES.ZIP"
  COMMAND "${CMAKE_COMMAND}" "-DGIT=${GIT_EXECUTABLE}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
    "-DOUTPUT=${freedos_dir}/SOURCES.ZIP" -DPREFIX=
    -P "${CMAKE_CURRENT_LIST_DIR}/SourcePackage.cmake"
  DEPENDS "${BREVIX_HEAD_LOG}" "${CMAKE_CURRENT_LIST_DIR}/SourcePackage.cmake"
  COMMENT "Making SOURCES.ZIP of the FreeDOS package from the last commit"
  VERBATIM)
add_custom_target(brevix_freedos_sources ALL DEPENDS "${freedos_dir}/SOURCES.ZIP")

# The README of a package that FreeDOS's tools have installed already.
brevix_user_text(dos freedos "${freedos_dir}/README.TXT" CRLF)

# The licence and FILE_ID.DIZ are those of the DOS ZIP, with the changes.
set(component COMPONENT freedos EXCLUDE_FROM_ALL)
install(FILES "${freedos_dir}/${brevix_freedos_name}.LSM" DESTINATION APPINFO ${component})
install(PROGRAMS $<TARGET_FILE:brxenc> DESTINATION BIN RENAME BRXENC.EXE ${component})
install(PROGRAMS $<TARGET_FILE:brxdec> DESTINATION BIN RENAME BRXDEC.EXE ${component})
install(FILES "${freedos_dir}/README.TXT" "${PROJECT_BINARY_DIR}/dos/LICENSE.TXT"
  "${PROJECT_BINARY_DIR}/dos/FILE_ID.DIZ" "${freedos_dir}/CHANGES.TXT"
  DESTINATION DOC/${brevix_freedos_name} ${component})
install(FILES "${freedos_dir}/SOURCES.ZIP" DESTINATION SOURCE/${brevix_freedos_name} ${component})

set(CPACK_BREVIX_FREEDOS_NAME "${brevix_freedos_name}")
set(CPACK_BREVIX_CMAKE "${CMAKE_COMMAND}")
set(CPACK_BREVIX_BINARY_DIR "${PROJECT_BINARY_DIR}")
