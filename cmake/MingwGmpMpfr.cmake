# GMP and MPFR for the Windows build: static libraries cross-built from Debian's source packages
# of the same versions as the Linux ones, by scripts/mingw-gmp-mpfr.sh, once per version, into a
# cache outside the build tree (see the script). It runs at every configure: when the libraries
# are there it only names their folder.
execute_process(
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/mingw-gmp-mpfr.sh
  OUTPUT_VARIABLE ZH958R_MINGW_GMP_MPFR
  OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${ZH958R_MINGW_GMP_MPFR}/complete)
  message(FATAL_ERROR "GMP and MPFR for Windows could not be built (scripts/mingw-gmp-mpfr.sh)")
endif()
message(STATUS "GMP and MPFR for Windows: ${ZH958R_MINGW_GMP_MPFR}")
if(EXISTS ${ZH958R_MINGW_GMP_MPFR}/without-debian-changes)
  file(READ ${ZH958R_MINGW_GMP_MPFR}/without-debian-changes unpatched)
  message(WARNING "GMP or MPFR for Windows lacks Debian's changes (the archive could not serve "
                  "them):\n${unpatched}")
endif()

add_library(zh958r::gmp STATIC IMPORTED)
set_target_properties(zh958r::gmp PROPERTIES
  IMPORTED_LOCATION ${ZH958R_MINGW_GMP_MPFR}/lib/libgmp.a
  INTERFACE_INCLUDE_DIRECTORIES ${ZH958R_MINGW_GMP_MPFR}/include)
add_library(zh958r::mpfr STATIC IMPORTED)
set_target_properties(zh958r::mpfr PROPERTIES
  IMPORTED_LOCATION ${ZH958R_MINGW_GMP_MPFR}/lib/libmpfr.a
  INTERFACE_INCLUDE_DIRECTORIES ${ZH958R_MINGW_GMP_MPFR}/include
  INTERFACE_LINK_LIBRARIES zh958r::gmp)
