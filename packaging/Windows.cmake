# The Windows layout, included by Packaging.cmake: a ZIP that unpacks into
# one folder named after it, with the programs in bin/ and the texts
# beside bin/, with the system's line ends, and named so that a
# double-click opens them.

if(BREVIX_DOS_HALF)
  # The Windows programs with their DOS half are stripped before they are
  # combined, and a strip would drop that half again (see DosHalf.cmake),
  # so they are installed as they are built, which CPack does not strip.
  install(PROGRAMS $<TARGET_FILE:brxenc> $<TARGET_FILE:brxdec>
    DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
else()
  install(TARGETS ${BREVIX_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
endif()

# The licence holds no @ or #cmakedefine, so @ONLY copies it as it is,
# bar the line ends; the README is written at the end of this file.
configure_file("${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_BINARY_DIR}/crlf/LICENSE.txt" @ONLY
  NEWLINE_STYLE CRLF)
foreach(text IN ITEMS README.txt LICENSE.txt)
  brevix_install_at_top(texts FILE "${PROJECT_BINARY_DIR}/crlf/${text}")
endforeach()

# The name says which system and processor the programs are built for.
set(CPACK_PACKAGE_FILE_NAME
  "brevix-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${BREVIX_TARGET_PROCESSOR}")
set(CPACK_GENERATOR ZIP)
brevix_rewrite_packages(REQUIRED)

# The README for the people who run the programs, which says where they
# run in DOS too.
if(BREVIX_DOS_HALF)
  brevix_user_text(windows dual "${PROJECT_BINARY_DIR}/crlf/README.txt" CRLF)
else()
  brevix_user_text(windows "${PROJECT_BINARY_DIR}/crlf/README.txt" CRLF)
endif()
