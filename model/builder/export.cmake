# Export of documents as HTML pages, XML files and transfer files, without
# windows; the style rules of the exported pages are the print page's own
# (PRINT.CSS of the program's pages, compiled in here as well).
target_sources(toviModel PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CToviExporter.h ${CMAKE_CURRENT_LIST_DIR}/CToviExporter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/export.qrc
)
set_target_properties(toviModel PROPERTIES AUTORCC ON)
