# What is installed and packed: the two programs, stripped, with the README
# and the licence. Linux gets a Debian package and a tarball, Windows a ZIP;
# the source package holds the tracked sources alone.

include(GNUInstallDirs)

if(BREVIX_DOS)
  # A DOS user unpacks the ZIP into a folder of his own and finds the
  # programs and the texts side by side, under names that DOS can hold
  # (eight characters, a dot and three), the texts with DOS's line ends.
  # The programs carry no symbols to strip.
  install(PROGRAMS $<TARGET_FILE:brxenc> DESTINATION . RENAME BRXENC.EXE)
  install(PROGRAMS $<TARGET_FILE:brxdec> DESTINATION . RENAME BRXDEC.EXE)
  foreach(text IN ITEMS README.md LICENSE)
    get_filename_component(stem "${text}" NAME_WE)
    string(TOUPPER "${stem}" stem)
    configure_file("${PROJECT_SOURCE_DIR}/${text}" "${PROJECT_BINARY_DIR}/dos/${stem}.TXT"
      @ONLY NEWLINE_STYLE CRLF)
    install(FILES "${PROJECT_BINARY_DIR}/dos/${stem}.TXT" DESTINATION .)
  endforeach()
else()
  install(TARGETS brxenc brxdec RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(WIN32)
    # A Windows user unpacks a ZIP and expects the texts beside bin/, with
    # the system's line ends.
    set(crlf_dir "${PROJECT_BINARY_DIR}/crlf")
    foreach(text IN ITEMS README.md LICENSE)
      file(READ "${PROJECT_SOURCE_DIR}/${text}" content)
      string(REPLACE "\n" "\r\n" content "${content}")
      file(WRITE "${crlf_dir}/${text}" "${content}")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${text}")
    endforeach()
    install(FILES "${crlf_dir}/README.md" "${crlf_dir}/LICENSE" DESTINATION .)
  else()
    install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
  endif()
endif()

set(CPACK_PACKAGE_VENDOR "Brevix Audio Team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Brevix audio encoder and decoder for the console")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_RESOURCE_FILE_README "${PROJECT_SOURCE_DIR}/README.md")
set(CPACK_STRIP_FILES ON)
# The name says which system and processor the programs are built for.
set(CPACK_PACKAGE_FILE_NAME
  "brevix-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}")

if(BREVIX_DOS)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "brevix-${PROJECT_VERSION}-DOS")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
elseif(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB TGZ)
endif()

# The Debian package installs into /usr, and takes its dependencies from
# what the programs are linked with.
set(BREVIX_PACKAGE_MAINTAINER "Brevix Audio Team <audio-team@brevix.example>" CACHE STRING
  "The maintainer named in the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BREVIX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
# Its first line is the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "brxenc, the Brevix Audio Encoding Utility, and brxdec, the Brevix Audio
Decoder, write their banners and usage texts to the console; the encoder
also warns that there is not enough memory to encode audio.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME "brevix-${PROJECT_VERSION}-source")
# Everything that .gitignore keeps out of the repository, and the
# repository itself.
set(CPACK_SOURCE_IGNORE_FILES
  "/\\.git/" "/\\.git$"
  "/build/" "/out/" "/\\.cache/"
  "/CMakeUserPresets\\.json$" "/compile_commands\\.json$"
  "/crash-" "/leak-" "/oom-" "/timeout-" "/slow-unit-" "/fuzz-[^/]*\\.log$")

include(CPack)
