# Run by CPack once it has made the DOS ZIP (see FreeDOS.cmake): packs the
# component "freedos" into the FreeDOS package, beside the DOS ZIP, with
# a second run of CPack, for which CPackOptions.cmake names the package
# and picks the component. Its ZIP is made as the DOS ZIP is: the files
# Deflate, in CPack's order, at SOURCE_DATE_EPOCH. It stages them in a
# folder of its own, since CPack empties the staging folder of a system
# and generator when it starts, and the DOS ZIP still waits there to be
# copied out.

if(NOT CPACK_GENERATOR STREQUAL "ZIP")
  return()
endif()
execute_process(
  COMMAND "${CPACK_BREVIX_CPACK}" -G ZIP --config "${CPACK_BREVIX_BINARY_DIR}/CPackConfig.cmake"
    -B "${CPACK_PACKAGE_DIRECTORY}" -D CPACK_BREVIX_FREEDOS_RUN=ON
    -D "CPACK_TOPLEVEL_TAG=${CPACK_BREVIX_FREEDOS_NAME}"
  WORKING_DIRECTORY "${CPACK_BREVIX_BINARY_DIR}"
  OUTPUT_VARIABLE log
  ERROR_VARIABLE log
  RESULT_VARIABLE rc)
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "CPack could not make ${CPACK_BREVIX_FREEDOS_NAME}.ZIP:\n${log}")
endif()
message(STATUS "- package: ${CPACK_PACKAGE_DIRECTORY}/${CPACK_BREVIX_FREEDOS_NAME}.ZIP generated.")
