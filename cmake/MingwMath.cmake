# With mingw-w64 every program that links the engine takes sin and cos from the system's C
# run-time instead of mingw-w64's x87 versions (see mingw-math.cpp). The object file goes onto
# each program's link line itself, ahead of the libraries, so it wins over libmingwex.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([=[
extern "C" double (*__imp_sin)(double);
extern "C" double (*__imp_cos)(double);
int main() { return __imp_sin(0.0) + __imp_cos(0.0) == 1.0 ? 0 : 1; }
]=] ZH958R_CRT_EXPORTS_SIN)
if(NOT ZH958R_CRT_EXPORTS_SIN)
  message(WARNING "The C run-time's sin and cos cannot be linked: the engine uses mingw-w64's, "
                  "whose results for large arguments and near multiples of pi are inexact")
  return()
endif()
add_library(zh958r_mingw_math OBJECT ${CMAKE_CURRENT_LIST_DIR}/mingw-math.cpp)
target_compile_options(zh958r_mingw_math PRIVATE -fno-builtin)
target_link_libraries(zh958r_engine INTERFACE $<TARGET_OBJECTS:zh958r_mingw_math>)
add_dependencies(zh958r_engine zh958r_mingw_math)
