# Statistics in and out as CSV files. The records are split by libcsv
# (Debian's libcsv-dev), which knows quoted fields with separators, quotes
# and line breaks in them and any one-byte separator; encodings, separators,
# numbers and dates are ours.
find_path(LIBCSV_INCLUDE_DIR csv.h REQUIRED)
find_library(LIBCSV_LIBRARY csv REQUIRED)
target_sources(toviModel PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CToviStatsCsv.h ${CMAKE_CURRENT_LIST_DIR}/CToviStatsCsv.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toviCsvRecords.h ${CMAKE_CURRENT_LIST_DIR}/toviCsvRecords.cpp
)
target_include_directories(toviModel PRIVATE ${LIBCSV_INCLUDE_DIR})
target_link_libraries(toviModel PRIVATE ${LIBCSV_LIBRARY})
