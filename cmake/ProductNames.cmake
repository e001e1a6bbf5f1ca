# The program's names as Windows shows them: in the file properties of zh958r.exe and of the
# installer, in the Start menu and in the list of installed programs. shell-win32/zh958r.rc.in
# and packaging/windows/names.nsh.in take them from here.
#   ZH958R_TITLE            the name of the window and of the Start-menu entry (the project's
#                           description)
#   ZH958R_TITLE_GENITIVE   the same in the Russian genitive, within a sentence ("Установка
#                           калькулятора Ж9-58Р"); ZH958R_TITLE_ACCUSATIVE as the object of a
#                           verb ("Запустить калькулятор Ж9-58Р")
#   ZH958R_PUBLISHER        the holder of the copyright, from LICENSE
#   ZH958R_COPYRIGHT        the copyright line of LICENSE
set(ZH958R_TITLE "${PROJECT_DESCRIPTION}")
set(ZH958R_TITLE_GENITIVE "калькулятора Ж9-58Р")
set(ZH958R_TITLE_ACCUSATIVE "калькулятор Ж9-58Р")

file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE ZH958R_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
if(NOT ZH958R_COPYRIGHT MATCHES "^Copyright \\(c\\) [0-9, -]+ (.+)$")
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) YEAR HOLDER\"")
endif()
set(ZH958R_PUBLISHER "${CMAKE_MATCH_1}")
