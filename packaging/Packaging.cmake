# What is installed and packed: the two programs, stripped, with a text for
# the people who run them (from user-readme.in) and the licence. This file
# holds what every layout shares and includes the layout of the target:
# Linux.cmake (a Debian package and a tarball), Windows.cmake or DOS.cmake
# (a ZIP, and for DOS the FreeDOS package too). The source package holds
# the last commit's files alone, this README among them.
#
# The files come in components. "programs" and "texts" are what a plain
# install and the archives hold; the Debian package takes "debian" in
# place of "texts", which gives the texts the form and places that
# Debian's policy asks for (see CPackOptions.cmake), and the FreeDOS
# package takes "freedos" alone. "programs" holds the programs alone: an
# archive lists the folders of each component's files once for each
# component, and share/ must come once.
#
# Every value that a file of a layout is made from is set before that file
# is written: the cache holds it only from the second configuration on,
# and the first must make the same bytes.

include(GNUInstallDirs)

# Python writes the packages' texts and the packages themselves anew.
find_package(Python3 COMPONENTS Interpreter)
if(NOT Python3_Interpreter_FOUND)
  message(STATUS "python3 not found (package python3): nothing is installed or packed, since "
    "python3 writes the packages' texts")
  return()
endif()

# The maintainer, whom the Debian package names in its control file and
# its copyright file, and the FreeDOS package in its metadata.
set(BREVIX_PACKAGE_MAINTAINER "${BREVIX_VENDOR} <${BREVIX_CONTACT}>" CACHE STRING
  "The maintainer named in the Debian package")

# brevix_install_at_top(<component> FILE|PROGRAM <file> [<name>])
#
# Installs <file> at the top of the prefix, renamed to <name> when that is
# given. install(... DESTINATION .) would put it there too, but would
# report it as <prefix>/./<name>.
function(brevix_install_at_top component type file)
  set(rename "")
  if(ARGC GREATER 3)
    set(rename "RENAME \"${ARGV3}\"")
  endif()
  install(CODE
    "file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}\" TYPE ${type} FILES \"${file}\" ${rename})"
    COMPONENT ${component})
endfunction()

# Settings that CPack takes when it runs, once per generator, among them
# the time that it writes into the packages.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/CPackOptions.cmake")
# The folders' modes, whatever the umask (see CPackFolderModes.cmake).
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/CPackFolderModes.cmake")
set(CPACK_BREVIX_SOURCE_DATE_EPOCH "${BREVIX_SOURCE_DATE_EPOCH}")

set(CPACK_PACKAGE_VENDOR "${BREVIX_VENDOR}")
# The programs encode and decode nothing: they print their banners and
# usage, and the summary says no more.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "banners and usage texts of the Brevix audio tools, for the console")
# The longer description, of the products' names, which package-texts.py
# wraps for the Debian package and the FreeDOS package's metadata (see
# there). Its first line is the summary above.
string(JOIN " " BREVIX_PACKAGE_DESCRIPTION
  "brxenc, the ${BREVIX_PRODUCT_brxenc}, and brxdec, the ${BREVIX_PRODUCT_brxdec},"
  "write their banners and usage texts to the console; the encoder also warns"
  "that there is not enough memory to encode audio.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_RESOURCE_FILE_README "${PROJECT_SOURCE_DIR}/README.md")
set(CPACK_STRIP_FILES ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

# The packages name the processor that the programs are built for, which
# is not always the host's: a cross toolchain names its target, and a tree
# built with -m32 on x86-64 still says x86_64 but has 4-byte pointers.
# A target of the table of Linux targets goes by the table's name; a host
# that calls its processor by Debian's name, such as arm64, by the name of
# the table's row of that architecture.
include("${PROJECT_SOURCE_DIR}/cmake/toolchains/linux-target-row.cmake")
string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" BREVIX_TARGET_PROCESSOR)
brevix_target_row(debian "${BREVIX_TARGET_PROCESSOR}")
if(DEFINED BREVIX_TARGET)
  set(BREVIX_TARGET_PROCESSOR "${BREVIX_TARGET}")
elseif(BREVIX_TARGET_PROCESSOR MATCHES "^(x86_64|amd64)$")
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(BREVIX_TARGET_PROCESSOR i686)
  else()
    set(BREVIX_TARGET_PROCESSOR x86_64)
  endif()
elseif(BREVIX_TARGET_PROCESSOR MATCHES "^i[3-6]86|x86$")
  set(BREVIX_TARGET_PROCESSOR i686)
elseif(DEFINED BREVIX_TARGET_ROW_NAME)
  set(BREVIX_TARGET_PROCESSOR "${BREVIX_TARGET_ROW_NAME}")
endif()

# brevix_package_text(<text> <output> LF|CRLF [<input>...] [PLATFORMS <platform>...]
#                     [VALUES <variable>...])
#
# Writes <output> at build time with package-texts.py <text> (see there)
# from the input files, with the line ends given, and with the product's
# facts, the package's names and the VALUES as the values of its template.
set(brevix_text_values PROJECT_VERSION PROJECT_DESCRIPTION BREVIX_VENDOR BREVIX_RIGHTS
  BREVIX_RIGHTS_HOLDER BREVIX_RIGHTS_TERMS BREVIX_PRODUCT_brxenc BREVIX_PRODUCT_brxdec
  BREVIX_PACKAGE_MAINTAINER BREVIX_PACKAGE_DESCRIPTION CPACK_PACKAGE_VENDOR
  CPACK_PACKAGE_DESCRIPTION_SUMMARY CPACK_PACKAGE_FILE_NAME)
function(brevix_package_text text output newline)
  cmake_parse_arguments(PARSE_ARGV 3 opt "" "" "PLATFORMS;VALUES")
  set(values "")
  foreach(name IN LISTS brevix_text_values opt_VALUES)
    if(DEFINED ${name})
      # A semicolon would split the argument in two.
      string(REPLACE ";" "$<SEMICOLON>" value "${${name}}")
      list(APPEND values -D "${name}=${value}")
    endif()
  endforeach()
  string(TOLOWER "${newline}" newline)
  set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/package-texts.py")
  add_custom_command(OUTPUT "${output}"
    COMMAND "${Python3_EXECUTABLE}" "${script}" ${values} --newline=${newline} ${text} "${output}"
      ${opt_UNPARSED_ARGUMENTS} ${opt_PLATFORMS}
    DEPENDS "${script}" ${opt_UNPARSED_ARGUMENTS}
    VERBATIM)
  set_property(DIRECTORY APPEND PROPERTY brevix_package_texts "${output}")
endfunction()
set(brevix_readme "${CMAKE_CURRENT_LIST_DIR}/user-readme.in")

# Once CPack has made the packages, it writes every ZIP and gzipped
# tarball among them anew with rewrite-package.py (see CPackRewrite.cmake):
# a ZIP with each entry's CRC-32 and sizes in its local header, where a
# DOS reader that walks the entries needs them, and its times in UTC; a
# tarball with root as the owner of its files, whoever packs it; and, in
# the DOS tree, the FreeDOS package from an install of its component.
set(CPACK_BREVIX_PYTHON "${Python3_EXECUTABLE}")
set(CPACK_BREVIX_REWRITE_PACKAGE "${CMAKE_CURRENT_LIST_DIR}/rewrite-package.py")
list(APPEND CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/CPackRewrite.cmake")

if(BREVIX_DOS)
  include("${CMAKE_CURRENT_LIST_DIR}/DOS.cmake")
elseif(WIN32)
  include("${CMAKE_CURRENT_LIST_DIR}/Windows.cmake")
else()
  include("${CMAKE_CURRENT_LIST_DIR}/Linux.cmake")
endif()

# The name of the archive and the generators, which the tests of the
# packages take too: include(CPack) leaves those of CPack's own source
# package in CPACK_PACKAGE_FILE_NAME and CPACK_GENERATOR.
set(BREVIX_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}")
set(BREVIX_PACKAGE_GENERATORS ${CPACK_GENERATOR})
include(CPack)
get_property(texts DIRECTORY PROPERTY brevix_package_texts)
add_custom_target(brevix_package_texts ALL DEPENDS ${texts})

# The source package is what git archive makes of the last commit; see
# SourcePackage.cmake. CPack writes a source configuration of its own,
# which would give package_source to CPack's copy of the working tree, so
# it is removed.
file(REMOVE "${PROJECT_BINARY_DIR}/CPackSourceConfig.cmake")
if(BREVIX_GIT_CHECKOUT)
  set(BREVIX_SOURCE_PACKAGE "brevix-${PROJECT_VERSION}-source")
  add_custom_target(package_source
    COMMAND "${CMAKE_COMMAND}" "-DGIT=${GIT_EXECUTABLE}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
      "-DOUTPUT=${PROJECT_BINARY_DIR}/${BREVIX_SOURCE_PACKAGE}.tar.gz"
      "-DPREFIX=${BREVIX_SOURCE_PACKAGE}"
      -P "${CMAKE_CURRENT_LIST_DIR}/SourcePackage.cmake"
    COMMENT "Making ${BREVIX_SOURCE_PACKAGE}.tar.gz from the last commit"
    VERBATIM)
else()
  message(STATUS "Not a git checkout: the package_source target is skipped")
endif()
