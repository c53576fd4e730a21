# Printing and export: the print view, the Print Options and Export Options
# dialogs and the entry points the modules call. The export's logic is
# toviModel's (CToviExporter).
list(APPEND TOVI_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CToviPrintView.h ${CMAKE_CURRENT_LIST_DIR}/CToviPrintView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviPrintOptionsDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviPrintOptionsDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviExportOptionsDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviExportOptionsDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toviPrintExport.h ${CMAKE_CURRENT_LIST_DIR}/toviPrintExport.cpp
)
