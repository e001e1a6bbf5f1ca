# Cross-compiling for 64-bit Windows with Debian's mingw-w64 toolchain.
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The programs are linked statically, so they need no DLL beyond those of the system, and the
# tests run them under wine (cmake/wine-run.sh is the emulator ctest puts in front of them).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZH958R_MINGW_PREFIX x86_64-w64-mingw32)
# The posix thread model gives std::thread and std::mutex (GoogleTest uses them); with -static
# its small pthread library is linked into each program.
find_program(CMAKE_CXX_COMPILER NAMES ${ZH958R_MINGW_PREFIX}-g++-posix ${ZH958R_MINGW_PREFIX}-g++
             REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${ZH958R_MINGW_PREFIX}-gcc-posix ${ZH958R_MINGW_PREFIX}-gcc)
find_program(CMAKE_RC_COMPILER NAMES ${ZH958R_MINGW_PREFIX}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${ZH958R_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe per program: the C and C++ run-time libraries linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest and gtest_discover_tests run the cross-compiled programs through wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
