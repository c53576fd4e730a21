# Part (b) of bench_library: single insertions of a shipped food into one
# meal, 200 against 100 (bench_library_insert.cpp, runnable on its own).
add_executable(bench_library_insert
    ${CMAKE_CURRENT_LIST_DIR}/bench_library_insert.cpp ${CMAKE_CURRENT_LIST_DIR}/bench_library_insert.h
    ${CMAKE_CURRENT_LIST_DIR}/bench_library_insert_main.cpp)
target_link_libraries(bench_library_insert PRIVATE toviModel)
add_dependencies(bench_library_insert toviShare)
