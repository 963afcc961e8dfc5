# brevix_user_text(<platform>... <output> <newline style>)
#
# Writes the text that a package gives the people who run the programs,
# from user-readme.in, for <platform>: linux, windows or dos, with dual
# after windows where the Windows programs are DOS programs too, and deb
# after linux where a Debian package is made, and doszip or freedos
# after dos for the DOS ZIP, unpacked by hand, or the FreeDOS package,
# which FreeDOS's tools have installed. A line of
# the template that starts with tags, such as "[dos]" or "[linux,dos]", is
# kept, without them, where they name one of the platforms given, and left
# out elsewhere; a line without tags is for every platform. The product's
# names and rights line come from Product.cmake. The programs' output is
# quoted in the template, indented by four spaces, and the test
# docs.QuoteTheProductFacts holds it to their expected output (see
# tools/update-expected.py). The caller sets the names of the packages
# that the text gives (BREVIX_DEB_FILE, CPACK_PACKAGE_FILE_NAME and
# CPACK_DEBIAN_PACKAGE_NAME) before the call.

function(brevix_user_text)
  list(POP_BACK ARGV newline)
  list(POP_BACK ARGV output)
  set(platforms ${ARGV})
  set(template "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/user-readme.in")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${template}")

  # The title names the first platform, the one that the text is for.
  list(GET platforms 0 first)
  set(platform_name_linux Linux)
  set(platform_name_windows Windows)
  set(platform_name_dos DOS)
  set(BREVIX_PLATFORM_NAME "${platform_name_${first}}")

  # The tags are read before anything is put in the text. A tag begins
  # its line, which no quoted line of output does, and the first line
  # holds no tag, so every tagged line follows a line end.
  file(READ "${template}" text)
  foreach(platform IN LISTS platforms)
    string(REGEX REPLACE "\n\\[([a-z,]*,)?${platform}(,[a-z,]*)?\\]" "\n" text "${text}")
  endforeach()
  string(REGEX REPLACE "\n\\[[a-z,]+\\][^\n]*" "" text "${text}")
  # file(CONFIGURE) sets the line ends of its template's lines alone, not
  # those of the values put in, so the values go in first. The text then
  # holds no @ left to replace.
  string(CONFIGURE "${text}" text @ONLY)
  file(CONFIGURE OUTPUT "${output}" CONTENT "${text}" @ONLY NEWLINE_STYLE ${newline})
endfunction()
