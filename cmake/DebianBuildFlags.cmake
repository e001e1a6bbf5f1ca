# Debian's hardening flags, as dpkg-buildflags gives them to every package of the distribution:
# fortified C library functions, a stack protector, relocations read-only and bound at start.
# They apply to the whole native build, so that the tests run the very code the package ships.
# The build type keeps the choice of optimisation and debugging information.
if(WIN32 OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()
option(ZH958R_DEB_BUILDFLAGS "Build with the hardening flags of dpkg-buildflags" ON)
find_program(ZH958R_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT ZH958R_DEB_BUILDFLAGS OR NOT ZH958R_DPKG_BUILDFLAGS)
  return()
endif()

# zh958r_deb_buildflags(VARIABLE OUT): the flags dpkg-buildflags gives for VARIABLE, less the
# optimisation level and debugging options (the build type's), the path maps (which depend on the
# directory dpkg-buildflags is asked in) and anything that would loosen the floating-point rules.
function(zh958r_deb_buildflags variable out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${ZH958R_DPKG_BUILDFLAGS} --get ${variable}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O|g|f(file|debug|macro)-prefix-map|f(fast|unsafe)-math)")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

zh958r_deb_buildflags(CPPFLAGS cppflags)
zh958r_deb_buildflags(CXXFLAGS cxxflags)
zh958r_deb_buildflags(LDFLAGS ldflags)
# The fortified functions need an optimised build; glibc warns in every file of a Debug one.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  list(FILTER cppflags EXCLUDE REGEX "^-D_FORTIFY_SOURCE")
endif()
set(shown ${cppflags} ${cxxflags} ${ldflags})
list(JOIN shown " " shown)
message(STATUS "Debian build flags: ${shown}")
add_compile_options(${cppflags} ${cxxflags})
add_link_options(${ldflags})
