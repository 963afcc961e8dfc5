# brevix_version_resource(<program> <product name>)
#
# Gives a Windows program a version resource: its product name, the
# project's version, the rights line of its banner and its original file
# name. Elsewhere it does nothing.

# The rights line that both programs print in their banners.
set(BREVIX_RIGHTS "Copyright (C) Brevix Audio Team. Freeware. All rights reserved.")

function(brevix_version_resource program product)
  if(NOT WIN32)
    return()
  endif()
  set(BREVIX_PROGRAM "${program}")
  set(BREVIX_PRODUCT "${product}")
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${program}.rc")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/version.rc.in" "${rc}" @ONLY)
  target_sources(${program} PRIVATE "${rc}")
endfunction()
