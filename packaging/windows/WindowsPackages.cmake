# What a Windows user downloads, written into packages/ of the build directory:
#   zh958r-VERSION-portable.zip  the program, README.txt and LICENSE.txt, to unpack and start;
#   zh958r-VERSION-setup.exe     the installer (NSIS) of the same three files.
# README.txt is the user guide of README.md (user_guide.py), not the whole README: the build
# and its tools mean nothing to someone who downloads the program.
# Both hold a stripped copy of zh958r.exe; the build tree keeps the one with debugging
# information, which the tests run. Included from shell-win32/, where the target zh958r and
# the icon ZH958R_ICON are made.
# On by default in the cross build, whose tools scripts/install-deps.sh installs; a native
# build (MSYS2) turns it on when it has NSIS and zip.
option(ZH958R_WINDOWS_PACKAGES "Build the Windows installer and portable zip (makensis, zip)"
       ${CMAKE_CROSSCOMPILING})
if(NOT ZH958R_WINDOWS_PACKAGES)
  return()
endif()
find_program(ZH958R_MAKENSIS makensis REQUIRED)
find_program(ZH958R_ZIP zip REQUIRED)
if(NOT CMAKE_STRIP)
  message(FATAL_ERROR "No strip program for the Windows packages (binutils-mingw-w64-x86-64)")
endif()

set(stage ${CMAKE_CURRENT_BINARY_DIR}/package)
set(ZH958R_PACKAGES_DIR ${CMAKE_BINARY_DIR}/packages)
set(ZH958R_ZIP_FILE ${ZH958R_PACKAGES_DIR}/zh958r-${PROJECT_VERSION}-portable.zip)
set(ZH958R_SETUP_FILE ${ZH958R_PACKAGES_DIR}/zh958r-${PROJECT_VERSION}-setup.exe)
set(staged ${stage}/zh958r.exe ${stage}/README.txt ${stage}/LICENSE.txt)

add_custom_command(
  OUTPUT ${stage}/zh958r.exe
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
  COMMAND ${CMAKE_STRIP} --strip-all -o ${stage}/zh958r.exe $<TARGET_FILE:zh958r>
  DEPENDS zh958r
  COMMENT "Stripped zh958r.exe for the Windows packages"
  VERBATIM)
add_custom_command(
  OUTPUT ${stage}/README.txt
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/user_guide.py
          ${PROJECT_SOURCE_DIR}/README.md ${stage}/README.txt ${ZH958R_TITLE}
  DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${CMAKE_CURRENT_LIST_DIR}/user_guide.py
  COMMENT "User guide README.txt for the Windows packages"
  VERBATIM)
add_custom_command(
  OUTPUT ${stage}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/LICENSE -DOUT=${stage}/LICENSE.txt
          -P ${CMAKE_CURRENT_LIST_DIR}/windows-text.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_LIST_DIR}/windows-text.cmake
  VERBATIM)

add_custom_command(
  OUTPUT ${ZH958R_ZIP_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZH958R_PACKAGES_DIR}
  # zip adds to an archive that is there: start anew, so nothing stale stays in it.
  COMMAND ${CMAKE_COMMAND} -E rm -f ${ZH958R_ZIP_FILE}
  COMMAND ${ZH958R_ZIP} -q -X -j ${ZH958R_ZIP_FILE} ${staged}
  DEPENDS ${staged}
  COMMENT "Windows package ${ZH958R_ZIP_FILE}"
  VERBATIM)

set(nsi ${CMAKE_CURRENT_LIST_DIR}/zh958r.nsi)
# The names go in a file, not on makensis's command line, where Cyrillic would depend on the
# locale the build runs in.
set(names ${CMAKE_CURRENT_BINARY_DIR}/names.nsh)
configure_file(${CMAKE_CURRENT_LIST_DIR}/names.nsh.in ${names} @ONLY)
add_custom_command(
  OUTPUT ${ZH958R_SETUP_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZH958R_PACKAGES_DIR}
  COMMAND ${ZH958R_MAKENSIS} -V2 -WX -INPUTCHARSET UTF8 -DVERSION=${PROJECT_VERSION}
          -DSTAGE=${stage} -DICON=${ZH958R_ICON} -DNAMES=${names}
          -DOUTFILE=${ZH958R_SETUP_FILE} ${nsi}
  DEPENDS ${nsi} ${names} ${staged} ${ZH958R_ICON}
  COMMENT "Windows installer ${ZH958R_SETUP_FILE}"
  VERBATIM)

add_custom_target(zh958r_packages ALL DEPENDS ${ZH958R_ZIP_FILE} ${ZH958R_SETUP_FILE})
# Where the tests find the packages and the files they were made from.
set_target_properties(zh958r_packages PROPERTIES
  ZH958R_ZIP_FILE ${ZH958R_ZIP_FILE} ZH958R_SETUP_FILE ${ZH958R_SETUP_FILE}
  ZH958R_STAGE_DIR ${stage})
