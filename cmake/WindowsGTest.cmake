# GoogleTest for the cross-compiled Windows tests. Debian's libgtest-dev holds Linux libraries
# only, so the Windows build compiles its own from Debian's googletest sources with the mingw
# toolchain. The targets carry the names find_package(GTest) gives (GTest::gtest,
# GTest::gtest_main, GTest::gmock, GTest::gmock_main and the older GTest::GTest, GTest::Main),
# and find_package(GTest) finds this build, so the tests' own CMakeLists need no change.
set(ZH958R_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to build for Windows")
if(NOT EXISTS ${ZH958R_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest sources not found in ${ZH958R_GOOGLETEST_SOURCE} (package googletest)")
endif()

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
add_subdirectory(${ZH958R_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# GoogleTest's own sources are not held to the project's warning flags.
foreach(target gtest gtest_main gmock gmock_main)
  target_compile_options(${target} PRIVATE -w)
endforeach()

add_library(GTest::GTest ALIAS gtest)
add_library(GTest::Main ALIAS gtest_main)

set(GTest_DIR ${CMAKE_CURRENT_LIST_DIR}/gtest-config CACHE PATH "" FORCE)
