# brevix_program(<program>)
#
# Builds one of the two programs from <program>/<program>.cpp, the source
# folder of the caller, with the arithmetic module built in whole, and
# gives it its product name (see Product.cmake) where the platform shows
# one, and a Windows program its DOS half where the tree builds one (see
# DosHalf.cmake). Its manual page, <program>.1, is made from the template
# <program>.1.in of that folder, with the product's facts, into man/ of
# the build tree.

include("${CMAKE_CURRENT_LIST_DIR}/VersionResource.cmake")

function(brevix_program program)
  add_executable(${program} ${program}.cpp)
  target_compile_features(${program} PRIVATE cxx_std_20)
  # The arithmetic module is an object library, so its code is built into
  # the program even though main never calls it.
  target_link_libraries(${program} PRIVATE brevix::arith brevix_arith_options)
  if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    # The mathematics library, which the module's code may need elsewhere,
    # is loaded only when the program calls it, which an optimised build
    # does not.
    if(BREVIX_HAVE_LIBM)
      target_link_options(${program} PRIVATE LINKER:--as-needed)
    endif()
    # Every symbol is bound at start-up, so that the tables of the dynamic
    # loader can be made read-only before main; the program calls too few
    # functions, each once, for lazy binding to save much.
    target_link_options(${program} PRIVATE LINKER:-z,now)
    # The .comment section names the compilers that built each object, and
    # a section named .note alone, which some targets' C library brings
    # (hppa's), notes about them; the program reads neither, and Debian's
    # packages leave both out, as its strip does.
    if(CMAKE_OBJCOPY)
      add_custom_command(TARGET ${program} POST_BUILD
        COMMAND "${CMAKE_OBJCOPY}" --remove-section=.comment --remove-section=.note
          "$<TARGET_FILE:${program}>"
        VERBATIM)
    endif()
  endif()
  brevix_version_resource(${program})
  set(BREVIX_PRODUCT "${BREVIX_PRODUCT_${program}}")
  set(BREVIX_DESCRIPTION "${BREVIX_DESCRIPTION_${program}}")
  configure_file(${program}.1.in "${PROJECT_BINARY_DIR}/man/${program}.1" @ONLY)
  if(BREVIX_DOS_HALF)
    brevix_dos_half(${program})
  endif()
endfunction()
