# The checks of the FreeDOS package, included by CheckPackage.cmake with
# GENERATOR=FREEDOS once CPack has made it: package is its file, out the
# folder to work in. What FreeDOS's package tools ask of a package is
# checked from the ZIP's own central directory: every entry has an 8.3
# name, nothing is encrypted, every file is Deflate, and the metadata
# lies in APPINFO\<package>.LSM. Then the package is unpacked, and the
# exact layout, the LSM's form and fields and the nested SOURCES.ZIP are
# checked. Sets bin, doc, programs and exe for the checks that follow,
# which run the packaged programs and check the texts.

# The package's name: at most eight letters, digits or underscores.
if(NOT package_name MATCHES "^([A-Z0-9_]+)\\.ZIP$" OR package_name MATCHES "^.........\\.")
  message(FATAL_ERROR "${package_name} is no name of a FreeDOS package")
endif()
string(REGEX REPLACE "\\.ZIP$" "" name "${package_name}")

# The little-endian number of <size> bytes at byte <offset> of <hex>, the
# bytes as two hex digits each.
function(little_endian hex offset size result)
  set(digits "")
  foreach(i RANGE 1 ${size})
    math(EXPR at "(${offset} + ${size} - ${i}) * 2")
    string(SUBSTRING "${hex}" ${at} 2 byte)
    string(APPEND digits "${byte}")
  endforeach()
  math(EXPR value "0x${digits}")
  set(${result} ${value} PARENT_SCOPE)
endfunction()

# The end of the central directory: the last 22 bytes of a ZIP without a
# comment. It gives the number of entries and where the directory lies.
file(SIZE "${package}" zip_size)
math(EXPR end_at "${zip_size} - 22")
file(READ "${package}" end_record OFFSET ${end_at} LIMIT 22 HEX)
if(NOT end_record MATCHES "^504b0506")
  message(FATAL_ERROR "${package_name} ends in no end of a ZIP's central directory")
endif()
little_endian("${end_record}" 10 2 entry_count)
little_endian("${end_record}" 12 4 directory_size)
little_endian("${end_record}" 16 4 directory_at)
file(READ "${package}" directory OFFSET ${directory_at} LIMIT ${directory_size} HEX)

# An 8.3 name as the tools check it: lower-cased, each part of its path at
# most eight characters, then at most one dot and three more, all of them
# letters, digits or one of !#$%&'()-@^_`{}~.
set(dos_character [=[[a-z0-9!#$%&'()@^_`{}~-]]=])
set(faults "")
set(files "")
set(folders "")
set(at 0)
foreach(entry RANGE 1 ${entry_count})
  math(EXPR hex_at "${at} * 2")
  string(SUBSTRING "${directory}" ${hex_at} 8 signature)
  if(NOT signature STREQUAL "504b0102")
    message(FATAL_ERROR "${package_name}: entry ${entry} of the central directory is damaged")
  endif()
  little_endian("${directory}" "${at} + 8" 2 flags)
  little_endian("${directory}" "${at} + 10" 2 method)
  little_endian("${directory}" "${at} + 24" 4 unpacked_size)
  little_endian("${directory}" "${at} + 28" 2 name_length)
  little_endian("${directory}" "${at} + 30" 2 extra_length)
  little_endian("${directory}" "${at} + 32" 2 comment_length)
  # The name's bytes, each outside printable ASCII (and the semicolon,
  # which would split a list) read as "?", which no DOS name holds.
  set(entry_name "")
  math(EXPR last "${name_length} - 1")
  foreach(i RANGE ${last})
    little_endian("${directory}" "${at} + 46 + ${i}" 1 code)
    if(code LESS 32 OR code GREATER 126 OR code EQUAL 59)
      string(APPEND entry_name "?")
    else()
      string(ASCII ${code} character)
      string(APPEND entry_name "${character}")
    endif()
  endforeach()
  math(EXPR at "${at} + 46 + ${name_length} + ${extra_length} + ${comment_length}")

  math(EXPR encrypted "${flags} & 1")
  if(encrypted)
    list(APPEND faults "${entry_name} is encrypted")
  endif()
  # A folder's entry ends in a slash and holds no data, so there is
  # nothing to compress.
  if(entry_name MATCHES "/$")
    string(REGEX REPLACE "/$" "" path "${entry_name}")
    list(APPEND folders "${path}")
    if(NOT unpacked_size EQUAL 0)
      list(APPEND faults "the folder ${entry_name} holds data")
    endif()
  else()
    set(path "${entry_name}")
    list(APPEND files "${path}")
    if(NOT method EQUAL 8)
      list(APPEND faults "${entry_name} is not Deflate but method ${method}")
    endif()
  endif()
  string(TOLOWER "${path}" lower)
  string(REPLACE "/" ";" parts "${lower}")
  foreach(part IN LISTS parts)
    set(dos_name OFF)
    if(part MATCHES "^(${dos_character}+)(\\.(${dos_character}+))?$")
      string(LENGTH "${CMAKE_MATCH_1}" base)
      string(LENGTH "${CMAKE_MATCH_3}" extension)
      if(base LESS_EQUAL 8 AND extension LESS_EQUAL 3)
        set(dos_name ON)
      endif()
    endif()
    if(NOT dos_name)
      string(REPLACE "/" "\\" dos_path "${lower}")
      list(APPEND faults "${dos_path}: '${part}' is no 8.3 name")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " faults)
  message(FATAL_ERROR "${package_name} is no valid FreeDOS package:\n  ${faults}")
endif()

# The exact layout. A folder's entry must be that of a folder of the
# files.
list(SORT files)
set(expected_files
  APPINFO/${name}.LSM
  BIN/BRXDEC.EXE
  BIN/BRXENC.EXE
  DOC/${name}/CHANGES.TXT
  DOC/${name}/FILE_ID.DIZ
  DOC/${name}/LICENSE.TXT
  DOC/${name}/README.TXT
  SOURCE/${name}/SOURCES.ZIP)
if(NOT files STREQUAL expected_files)
  list(JOIN files "\n  " files)
  list(JOIN expected_files "\n  " expected_files)
  message(FATAL_ERROR "${package_name} holds\n  ${files}\nexpected\n  ${expected_files}")
endif()
foreach(folder IN LISTS folders)
  set(inside ${files})
  list(FILTER inside INCLUDE REGEX "^${folder}/")
  if(NOT inside)
    message(FATAL_ERROR "${package_name} holds the folder ${folder}/, which holds none of its files")
  endif()
endforeach()
list(LENGTH files file_count)
message("${package_name}: ${file_count} files in FreeDOS's layout, 8.3 names, Deflate")

extract_archive()
set(bin "${out}/unpacked/BIN")
set(doc "${out}/unpacked/DOC/${name}")
set(programs BRXENC BRXDEC)
set(exe ".EXE")

# The metadata: printable ASCII in lines ended by CR LF, from Begin3 to
# End, and between them fields of one line each, "Field: value", where a
# line that begins with spaces goes on with the value above it.
set(lsm "${out}/unpacked/APPINFO/${name}.LSM")
check_dos_text("${lsm}" "${package_name}: ${name}.LSM")
check_text_width("${lsm}" "${package_name}: ${name}.LSM")
# A text read leaves out the carriage returns.
file(READ "${lsm}" text)
message("${name}.LSM:\n${text}")
if(NOT text MATCHES "^Begin3\n(.*\n)End\n$")
  message(FATAL_ERROR "${package_name}: ${name}.LSM does not run from a line Begin3 to a line End")
endif()
set(body "${CMAKE_MATCH_1}")
# Split into lines, with its semicolons, which would split them further,
# taken out.
string(REPLACE ";" "," lines "${body}")
string(REGEX REPLACE "\n$" "" lines "${lines}")
string(REPLACE "\n" ";" lines "${lines}")
set(in_field OFF)
foreach(line IN LISTS lines)
  if(line MATCHES "^[A-Z][A-Za-z-]*: [^ ]")
    set(in_field ON)
  elseif(NOT in_field OR NOT line MATCHES "^ +[^ ]")
    message(FATAL_ERROR "${package_name}: ${name}.LSM's line '${line}' is neither a field nor goes on with one")
  endif()
endforeach()
foreach(field IN ITEMS Title Version Entered-date Description Summary Keywords Author
    Maintained-by Primary-site Platforms Copying-policy)
  string(REGEX MATCHALL "(^|\n)${field}: " found "${body}")
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${package_name}: ${name}.LSM has ${count} fields ${field}, not one")
  endif()
endforeach()
if(body MATCHES "(^|\n)Description: [^\n]*\n ")
  message(FATAL_ERROR "${package_name}: ${name}.LSM's Description takes more than one line")
endif()
# The version is the project's, the date of entry the day of the time that
# the build writes into its packages.
file(STRINGS "${BUILD_DIR}/CPackConfig.cmake" settings
  REGEX "^set\\((CPACK_PACKAGE_VERSION|CPACK_BREVIX_SOURCE_DATE_EPOCH) ")
foreach(setting IN LISTS settings)
  if(setting MATCHES "^set\\(([A-Z_]+) \"([^\"]*)\"")
    set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endif()
endforeach()
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_BREVIX_SOURCE_DATE_EPOCH}")
string(TIMESTAMP day "%Y-%m-%d" UTC)
foreach(field IN ITEMS "Version: ${CPACK_PACKAGE_VERSION}" "Entered-date: ${day}"
    "Platforms: DOS, FreeDOS")
  string(FIND "\n${body}" "\n${field}\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${package_name}: ${name}.LSM has no field '${field}'")
  endif()
endforeach()

# The sources: exactly the files of the commit, in the very bytes that
# git archive makes of it.
set(sources "${out}/unpacked/SOURCE/${name}/SOURCES.ZIP")
file(MAKE_DIRECTORY "${out}/sources")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E tar xf "${sources}"
  WORKING_DIRECTORY "${out}/sources"
  RESULT_VARIABLE rc)
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "${package_name}: could not unpack SOURCES.ZIP")
endif()
check_commit_files("${out}/sources" "SOURCES.ZIP")
execute_process(
  COMMAND "${CMAKE_COMMAND}" "-DGIT=${GIT}" "-DSOURCE_DIR=${SOURCE_DIR}"
    "-DOUTPUT=${out}/commit.zip" -DPREFIX= -P "${CMAKE_CURRENT_LIST_DIR}/../packaging/SourcePackage.cmake"
  OUTPUT_QUIET
  ERROR_QUIET
  RESULT_VARIABLE rc)
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "git archive could not make the ZIP of the commit")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E compare_files "${sources}" "${out}/commit.zip"
  RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${package_name}: SOURCES.ZIP is not what git archive makes of the commit")
endif()
