# The calendar view: the month, the information page of the selected days
# and the favorites, with the commands of its menus and page.
list(APPEND TOVI_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CToviCalendarView.h ${CMAKE_CURRENT_LIST_DIR}/CToviCalendarView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviCalendarViewShow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toviCalendarCommands.h ${CMAKE_CURRENT_LIST_DIR}/toviCalendarCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviExportCalendarDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviExportCalendarDlg.cpp
)
