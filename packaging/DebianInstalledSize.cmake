# Run by CPack after it has made its packages: gives each Debian package
# the Installed-Size that Debian's policy asks for, the sum of its files'
# sizes in KiB, rounded up. CPack's own figure adds each folder's size on
# the disk of the build, 4 KiB on most file systems and something else on
# others, which overstates the package and varies with the machine.
#
# The package is unpacked with dpkg-deb, its control file corrected, and
# packed again by dpkg-deb, which sorts the files and takes the times from
# SOURCE_DATE_EPOCH, so that the bytes still depend on the files alone.

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  find_program(BREVIX_DPKG_DEB dpkg-deb)
  if(NOT BREVIX_DPKG_DEB)
    message(WARNING "dpkg-deb not found (package dpkg): ${package} keeps CPack's Installed-Size")
    return()
  endif()

  set(root "${CPACK_TOPLEVEL_DIRECTORY}/installed-size")
  file(REMOVE_RECURSE "${root}")
  execute_process(
    COMMAND "${BREVIX_DPKG_DEB}" -R "${package}" "${root}"
    RESULT_VARIABLE rc)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "dpkg-deb -R ${package} failed")
  endif()
  # dpkg-deb -R makes the folders less the umask, as CPack's install does
  # (see CPackFolderModes.cmake).
  file(CHMOD_RECURSE "${root}" DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
  list(FILTER files EXCLUDE REGEX "^DEBIAN/")
  set(bytes 0)
  foreach(file IN LISTS files)
    file(SIZE "${root}/${file}" size)
    math(EXPR bytes "${bytes} + ${size}")
  endforeach()
  math(EXPR kib "(${bytes} + 1023) / 1024")

  file(READ "${root}/DEBIAN/control" control)
  string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n" control "${control}")
  file(WRITE "${root}/DEBIAN/control" "${control}")
  execute_process(
    COMMAND "${BREVIX_DPKG_DEB}" --root-owner-group -b "${root}" "${package}"
    OUTPUT_QUIET
    RESULT_VARIABLE rc)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "dpkg-deb -b ${package} failed")
  endif()
  file(REMOVE_RECURSE "${root}")
endforeach()
