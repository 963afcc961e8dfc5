# Run by CPack once it has made a package, before it copies the package out
# of its staging folder: writes every ZIP among CPACK_PACKAGE_FILES anew
# with zip-local-sizes.py, so that each local header carries its entry's
# CRC-32 and sizes, no data descriptor follows the data, and each time is
# the same in any time zone. CPack's ZIP writer gives the sizes only after
# the data, which a reader that walks the local headers, as FreeDOS's
# package tools do, cannot skip by, and its DOS times in the builder's
# time zone.

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.[Zz][Ii][Pp]$")
    continue()
  endif()
  execute_process(
    COMMAND "${CPACK_BREVIX_PYTHON}" "${CPACK_BREVIX_ZIP_LOCAL_SIZES}" "${package}"
    ERROR_VARIABLE log
    RESULT_VARIABLE rc)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "could not write the sizes into the local headers of ${package}:\n${log}")
  endif()
endforeach()
