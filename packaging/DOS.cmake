# The DOS layout, included by Packaging.cmake. A DOS user unpacks the ZIP
# into a folder of his own and finds the programs and the texts side by
# side at its top, since a folder named after the package would not be a
# DOS name, under names that DOS can hold (eight characters, a dot and
# three), the texts with DOS's line ends. The programs carry no symbols to
# strip. FreeDOS.cmake adds the FreeDOS package, made from the same files.

brevix_install_at_top(programs PROGRAM $<TARGET_FILE:brxenc> BRXENC.EXE)
brevix_install_at_top(programs PROGRAM $<TARGET_FILE:brxdec> BRXDEC.EXE)
# The README is written at the end of this file.
brevix_package_text(copy "${PROJECT_BINARY_DIR}/dos/LICENSE.TXT" CRLF
  "${PROJECT_SOURCE_DIR}/LICENSE")
# The description that DOS file lists and BBSes show of an archive: at
# most ten lines of at most 45 ASCII characters.
brevix_package_text(text "${PROJECT_BINARY_DIR}/dos/FILE_ID.DIZ" CRLF
  "${CMAKE_CURRENT_LIST_DIR}/FILE_ID.DIZ.in")
foreach(text IN ITEMS README.TXT LICENSE.TXT FILE_ID.DIZ)
  brevix_install_at_top(texts FILE "${PROJECT_BINARY_DIR}/dos/${text}")
endforeach()

# DOS is no system that CMake knows.
set(CPACK_PACKAGE_FILE_NAME "brevix-${PROJECT_VERSION}-DOS")
set(CPACK_GENERATOR ZIP)
set(CPACK_BREVIX_FLAT_ARCHIVE ON)

brevix_package_text(readme "${PROJECT_BINARY_DIR}/dos/README.TXT" CRLF "${brevix_readme}"
  PLATFORMS dos doszip)

# The FreeDOS package holds the sources of the commit, which a tree that
# is no git checkout does not have.
if(BREVIX_GIT_CHECKOUT)
  include("${CMAKE_CURRENT_LIST_DIR}/FreeDOS.cmake")
else()
  message(STATUS "Not a git checkout: the FreeDOS package BREVIX.ZIP is skipped")
endif()
