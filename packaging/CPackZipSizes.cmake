# Run by CPack once it has made a package, before it copies the package out
# of its staging folder: rewrites every ZIP among CPACK_PACKAGE_FILES with
# zip-local-sizes.py, so that each local header carries its entry's CRC-32
# and sizes and no data descriptor follows the data. CPack's ZIP writer
# gives them only after the data, which a reader that walks the local
# headers, as FreeDOS's package tools do, cannot skip by.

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
