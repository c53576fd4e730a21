# Part (c) of bench_library: export and import of a 5 MB transfer file
# against OpenSSL's AES-128-ECB plus libxml2's schema check. benchTransfer()
# joins the other parts of bench_library; bench_library_transfer runs it alone.
add_executable(bench_library_transfer
    ${CMAKE_CURRENT_LIST_DIR}/bench_library_transfer.h ${CMAKE_CURRENT_LIST_DIR}/bench_library_transfer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bench_library_transfer_main.cpp)
target_include_directories(bench_library_transfer PRIVATE ${CMAKE_SOURCE_DIR}/bench ${CMAKE_SOURCE_DIR}/tests/common)
target_link_libraries(bench_library_transfer PRIVATE toviModel PkgConfig::LIBXML2 OpenSSL::Crypto
    benchmark::benchmark)
add_dependencies(bench_library_transfer toviShare)
