# What CPack reads when it runs, once for each generator, after the
# configuration that Packaging.cmake and its layout wrote.

# The packages' file times and the archives' own are the time chosen at
# configuration (see SourceDateEpoch.cmake), which CPack and dpkg-deb take
# from SOURCE_DATE_EPOCH, so that two builds of one commit pack the same
# bytes and every date in a package is that of one time.
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_BREVIX_SOURCE_DATE_EPOCH}")

# Every package holds one set of components, all in one package. The
# Debian package has its own texts (see Linux.cmake): the licence as
# its copyright file, which Debian's checks find superfluous twice over.
# An archive unpacks into one folder named after it, but for the DOS ZIP,
# which holds its files at its top.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_COMPONENTS_ALL programs debian)
  # Written by the build (see Linux.cmake).
  file(READ "${CPACK_BREVIX_DEBIAN_DESCRIPTION}" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
else()
  set(CPACK_COMPONENTS_ALL programs texts)
  if(CPACK_BREVIX_FLAT_ARCHIVE)
    set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  else()
    set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
  endif()
endif()
