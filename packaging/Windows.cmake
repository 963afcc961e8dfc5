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

# The README is written at the end of this file.
brevix_package_text(copy "${PROJECT_BINARY_DIR}/crlf/LICENSE.txt" CRLF
  "${PROJECT_SOURCE_DIR}/LICENSE")
foreach(text IN ITEMS README.txt LICENSE.txt)
  brevix_install_at_top(texts FILE "${PROJECT_BINARY_DIR}/crlf/${text}")
endforeach()

# The name says which system and processor the programs are built for.
set(CPACK_PACKAGE_FILE_NAME
  "brevix-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${BREVIX_TARGET_PROCESSOR}")
set(CPACK_GENERATOR ZIP)

# The README for the people who run the programs, which says where they
# run in DOS too.
set(platforms windows)
if(BREVIX_DOS_HALF)
  list(APPEND platforms dual)
endif()
brevix_package_text(readme "${PROJECT_BINARY_DIR}/crlf/README.txt" CRLF "${brevix_readme}"
  PLATFORMS ${platforms})
