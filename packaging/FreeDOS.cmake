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

# The metadata, whose date of entry is the release's, that of the
# changelog's newest entry, as CHANGES.TXT and the manual pages give it,
# and the changes as a DOS user reads them (see package-texts.py).
brevix_package_text(lsm "${freedos_dir}/${brevix_freedos_name}.LSM" CRLF
  "${CMAKE_CURRENT_LIST_DIR}/BREVIX.LSM.in" "${PROJECT_SOURCE_DIR}/LICENSE"
  "${PROJECT_SOURCE_DIR}/CHANGELOG")
brevix_package_text(changes "${freedos_dir}/CHANGES.TXT" CRLF "${PROJECT_SOURCE_DIR}/CHANGELOG")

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
brevix_package_text(readme "${freedos_dir}/README.TXT" CRLF "${brevix_readme}"
  PLATFORMS dos freedos)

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
