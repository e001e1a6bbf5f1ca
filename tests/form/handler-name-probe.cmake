# Runs the compiler on HandlerNameProbe.cpp once per case: case 0 (handlers that exist) must
# compile, cases 1 … LAST (a name that is no handler) must fail, with the compiler pointing at
# a name that is not a constant, not at some other mistake.
# Variables: CXX, SOURCE, INCLUDES (folders separated by ":"), LAST.
foreach(probe RANGE 0 ${LAST})
  set(arguments -std=c++20 -fsyntax-only -DPROBE=${probe})
  string(REPLACE ":" ";" includes "${INCLUDES}")
  foreach(dir IN LISTS includes)
    list(APPEND arguments -I${dir})
  endforeach()
  execute_process(COMMAND ${CXX} ${arguments} ${SOURCE}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(probe EQUAL 0)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "handler names that exist do not compile:\n${output}")
    endif()
  elseif(result EQUAL 0)
    message(FATAL_ERROR "case ${probe}: a name that is no handler compiles")
  elseif(NOT output MATCHES "constant expression|HandlerName")
    message(FATAL_ERROR "case ${probe} fails for another reason:\n${output}")
  else()
    message(STATUS "case ${probe}: refused as it should be")
  endif()
endforeach()
