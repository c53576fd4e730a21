# The calendar's dialogs: Add Workouts / Add Meals over a builder's file tree,
# Set Time, Go To Date and the reminder text. Each runs through the dialogs'
# seam (toviExecDialog), so tests play the user.
list(APPEND TOVI_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CToviAddEventsDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviAddEventsDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviSetTimeDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviSetTimeDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviGoToDateDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviGoToDateDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviReminderDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviReminderDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toviCalendarDates.h ${CMAKE_CURRENT_LIST_DIR}/toviCalendarDates.cpp
)
