# brevix_version_resource(<program>)
#
# Gives a Windows program a version resource: its product name, the
# project's version, the vendor, the rights line of its banner and its
# original file name, from Product.cmake. Elsewhere it does nothing.

function(brevix_version_resource program)
  if(NOT WIN32)
    return()
  endif()
  set(BREVIX_PROGRAM "${program}")
  set(BREVIX_PRODUCT "${BREVIX_PRODUCT_${program}}")
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${program}.rc")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/version.rc.in" "${rc}" @ONLY)
  target_sources(${program} PRIVATE "${rc}")
endfunction()
