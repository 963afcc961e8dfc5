# What CPack reads when it runs, once for each generator, after the
# configuration that Packaging.cmake wrote.

# The packages' file times and the archives' own are SOURCE_DATE_EPOCH
# when CPack finds it set; else the time chosen at configuration (see
# SourceDateEpoch.cmake), so that two builds of one commit pack the same
# bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_BREVIX_SOURCE_DATE_EPOCH}")
endif()
