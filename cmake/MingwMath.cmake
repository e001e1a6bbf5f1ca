# With mingw-w64 every program that links the engine takes sin and cos from the system's C
# run-time instead of mingw-w64's x87 versions (see mingw-math.cpp). The object file goes onto
# each program's link line itself, ahead of the libraries, so it wins over libmingwex.
add_library(zh958r_mingw_math OBJECT ${CMAKE_CURRENT_LIST_DIR}/mingw-math.cpp)
target_compile_options(zh958r_mingw_math PRIVATE -fno-builtin)
target_link_libraries(zh958r_engine INTERFACE $<TARGET_OBJECTS:zh958r_mingw_math>)
add_dependencies(zh958r_engine zh958r_mingw_math)
