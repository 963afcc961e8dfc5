# Run by CPack once it has made a package, before it copies the package out
# of its staging folder: writes every ZIP and gzipped tarball among
# CPACK_PACKAGE_FILES anew with rewrite-package.py. CPack's ZIP writer
# gives an entry's CRC-32 and sizes only after its data, which a reader
# that walks the local headers, as FreeDOS's package tools do, cannot skip
# by, and its DOS times in the builder's time zone; its tarballs name the
# packer as the owner of their files.

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.([Zz][Ii][Pp]|tar\\.gz)$")
    continue()
  endif()
  execute_process(
    COMMAND "${CPACK_BREVIX_PYTHON}" "${CPACK_BREVIX_REWRITE_PACKAGE}" "${package}"
    ERROR_VARIABLE log
    RESULT_VARIABLE rc)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "could not write ${package} anew:\n${log}")
  endif()
endforeach()
