# Makes the source package: the files of the checked-out commit, as git
# archive writes them, so that every clone gives the same bytes and nothing
# untracked or built can slip in.
#
#   cmake -DGIT=<path> -DSOURCE_DIR=<checkout> -DOUTPUT=<file.tar.gz|file.zip>
#         -DPREFIX=<top folder> -P SourcePackage.cmake
#
# An OUTPUT named .zip, in either case, is a ZIP, any other a gzipped
# tarball. An empty PREFIX puts the files at the archive's top.

cmake_minimum_required(VERSION 3.25)

foreach(variable IN ITEMS GIT SOURCE_DIR OUTPUT PREFIX)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

if(OUTPUT MATCHES "\\.[Zz][Ii][Pp]$")
  set(format zip)
else()
  set(format tar.gz)
endif()
set(prefix "")
if(NOT PREFIX STREQUAL "")
  set(prefix "--prefix=${PREFIX}/")
endif()
# A ZIP gives each file's time as a DOS date and time, which git archive
# writes in the time zone of its environment: in UTC, every builder writes
# the same bytes. A tarball's times are in UTC already.
set(ENV{TZ} UTC)
# What git archive writes follows git's settings too, which are the
# builder's to choose: each one that changes a byte is pinned to git's own
# default. Line ends are left as committed; attributes come from the
# commit alone, not from a file of the builder's or of the system, which
# could convert, leave out or expand files; modes are the commit's less
# git's umask; no file is too big to compress whole, which would give its
# ZIP entry a data descriptor; and the tarball is compressed by git itself.
set(ENV{GIT_ATTR_NOSYSTEM} 1)
set(pins -c core.autocrlf=false -c core.eol=lf -c core.attributesFile=/dev/null
  -c core.bigFileThreshold=512m -c tar.umask=0002 "-c" "tar.tar.gz.command=git archive gzip")
# git writes the archive under a name of its own, which becomes OUTPUT only
# once the archive is whole; a failure leaves neither, nor an archive of an
# older commit under OUTPUT's name.
set(partial "${OUTPUT}.partial")
file(REMOVE "${OUTPUT}" "${partial}")
execute_process(
  COMMAND "${GIT}" ${pins} -C "${SOURCE_DIR}" archive --format=${format} ${prefix}
    -o "${partial}" HEAD
  RESULT_VARIABLE rc)
if(NOT rc STREQUAL "0")
  file(REMOVE "${partial}")
  message(FATAL_ERROR "git archive failed in ${SOURCE_DIR}")
endif()
file(RENAME "${partial}" "${OUTPUT}")
execute_process(
  COMMAND "${GIT}" -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
  OUTPUT_VARIABLE changes)
if(changes)
  message(WARNING "${OUTPUT} holds the last commit, without the changes not committed yet")
endif()
