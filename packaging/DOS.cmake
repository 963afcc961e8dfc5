# The DOS layout, included by Packaging.cmake. A DOS user unpacks the ZIP
# into a folder of his own and finds the programs and the texts side by
# side at its top, since a folder named after the package would not be a
# DOS name, under names that DOS can hold (eight characters, a dot and
# three), the texts with DOS's line ends. The programs carry no symbols to
# strip. FreeDOS.cmake adds the FreeDOS package, made from the same files.

brevix_install_at_top(programs PROGRAM $<TARGET_FILE:brxenc> BRXENC.EXE)
brevix_install_at_top(programs PROGRAM $<TARGET_FILE:brxdec> BRXDEC.EXE)
# The licence holds no @ or #cmakedefine, so @ONLY copies it as it is, bar
# the line ends; the README is written at the end of this file.
configure_file("${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_BINARY_DIR}/dos/LICENSE.TXT" @ONLY
  NEWLINE_STYLE CRLF)
# The description that DOS file lists and BBSes show of an archive: at
# most ten lines of at most 45 ASCII characters.
configure_file("${CMAKE_CURRENT_LIST_DIR}/FILE_ID.DIZ.in" "${PROJECT_BINARY_DIR}/dos/FILE_ID.DIZ" @ONLY
  NEWLINE_STYLE CRLF)
foreach(text IN ITEMS README.TXT LICENSE.TXT FILE_ID.DIZ)
  brevix_install_at_top(texts FILE "${PROJECT_BINARY_DIR}/dos/${text}")
endforeach()

# DOS is no system that CMake knows.
set(CPACK_PACKAGE_FILE_NAME "brevix-${PROJECT_VERSION}-DOS")
set(CPACK_GENERATOR ZIP)
set(CPACK_BREVIX_FLAT_ARCHIVE ON)
brevix_rewrite_packages(REQUIRED)

brevix_user_text(dos doszip "${PROJECT_BINARY_DIR}/dos/README.TXT" CRLF)

# The FreeDOS package holds the sources of the commit, which a tree that
# is no git checkout does not have.
if(BREVIX_GIT_CHECKOUT)
  include("${CMAKE_CURRENT_LIST_DIR}/FreeDOS.cmake")
else()
  message(STATUS "Not a git checkout: the FreeDOS package BREVIX.ZIP is skipped")
endif()
