# bench_library: (a) the library list (bench_library.cpp: loading, reloading,
# filtering and sorting the shipped library's foods against libxml2 and a bare
# QTreeWidget, one keystroke of the search box against Qt's filtered list),
# then (b) insertions into a meal (insert.cmake) and (c) transfer files
# (transfer.cmake), in turn.
add_executable(bench_library
    ${CMAKE_CURRENT_LIST_DIR}/bench_library.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bench_library_insert.h ${CMAKE_CURRENT_LIST_DIR}/bench_library_insert.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bench_library_transfer.h ${CMAKE_CURRENT_LIST_DIR}/bench_library_transfer.cpp)
target_include_directories(bench_library PRIVATE ${CMAKE_SOURCE_DIR}/bench ${CMAKE_SOURCE_DIR}/tests/common)
target_link_libraries(bench_library PRIVATE toviModel toviUILib PkgConfig::LIBXML2 OpenSSL::Crypto
    benchmark::benchmark)
add_dependencies(bench_library toviShare)
