# Statistics in and out as CSV: the File menu's Import Statistics (with its
# preview, CToviImportStatsDlg) and Export Statistics (a range of days). The
# reading, checking, storing and writing is toviModel's (CToviStatsCsv).
list(APPEND TOVI_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CToviImportStatsDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviImportStatsDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviExportStatsDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviExportStatsDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toviStatsCsvCommands.h ${CMAKE_CURRENT_LIST_DIR}/toviStatsCsvCommands.cpp
)
