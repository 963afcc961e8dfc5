# Run by CPack once it has made a package, before it copies the package out
# of its staging folder: writes every gzipped tarball among
# CPACK_PACKAGE_FILES anew with tar-root-owner.py, so that root owns each
# member, whoever packed it. CPack names the packer as the owner.

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.tar\\.gz$")
    continue()
  endif()
  execute_process(
    COMMAND "${CPACK_BREVIX_PYTHON}" "${CPACK_BREVIX_TAR_ROOT_OWNER}" "${package}"
    ERROR_VARIABLE log
    RESULT_VARIABLE rc)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "could not give root the members of ${package}:\n${log}")
  endif()
endforeach()
