# The reports view: the list of report and chart definitions beside the page
# of the one selected, the report editor and the wait box.
list(APPEND TOVI_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CToviReportsView.h ${CMAKE_CURRENT_LIST_DIR}/CToviReportsView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toviReportCommands.h ${CMAKE_CURRENT_LIST_DIR}/toviReportCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toviReportPage.h ${CMAKE_CURRENT_LIST_DIR}/toviReportPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviReportEditorDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviReportEditorDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviWaitDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviWaitDlg.cpp
)
list(APPEND TOVI_UI_RESOURCES ${CMAKE_CURRENT_LIST_DIR}/../res/reports.qrc)
