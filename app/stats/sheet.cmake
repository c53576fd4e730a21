# The statistics sheet of a day, opened from the calendar.
list(APPEND TOVI_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CToviStatsSheetDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviStatsSheetDlg.cpp
)
