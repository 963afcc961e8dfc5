# Run by CPack once it has made a package, before it copies the package out
# of its staging folder: writes every ZIP and gzipped tarball among
# CPACK_PACKAGE_FILES anew with rewrite-package.py. CPack's ZIP writer
# gives an entry's CRC-32 and sizes only after its data, which a reader
# that walks the local headers, as FreeDOS's package tools do, cannot skip
# by, and its DOS times in the builder's time zone; its tarballs name the
# packer as the owner of their files.
#
# In the DOS tree it then writes the FreeDOS package beside the packages,
# from an install of its component "freedos" (see FreeDOS.cmake), with
# rewrite-package.py too, in the same form.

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

if(NOT DEFINED CPACK_BREVIX_FREEDOS_NAME)
  return()
endif()
set(staging "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_BREVIX_FREEDOS_NAME}")
set(package "${CPACK_PACKAGE_DIRECTORY}/${CPACK_BREVIX_FREEDOS_NAME}.ZIP")
file(REMOVE_RECURSE "${staging}")
# DESTDIR, were it set, would put the install elsewhere.
unset(ENV{DESTDIR})
execute_process(
  COMMAND "${CPACK_BREVIX_CMAKE}" --install "${CPACK_BREVIX_BINARY_DIR}" --component freedos
    --prefix "${staging}"
  OUTPUT_VARIABLE log
  ERROR_VARIABLE log
  RESULT_VARIABLE rc)
if(rc STREQUAL "0")
  execute_process(
    COMMAND "${CPACK_BREVIX_PYTHON}" "${CPACK_BREVIX_REWRITE_PACKAGE}" "--folder=${staging}"
      "--time=${CPACK_BREVIX_SOURCE_DATE_EPOCH}" "${package}"
    ERROR_VARIABLE log
    RESULT_VARIABLE rc)
endif()
if(NOT rc STREQUAL "0")
  file(REMOVE "${package}")
  message(FATAL_ERROR "could not make ${package}:\n${log}")
endif()
message(STATUS "- package: ${package} generated.")
