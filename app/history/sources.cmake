# File > Import Workout History...: the file, its preview
# (CToviImportHistoryDlg), the import and its summary. Reading, checking and
# storing are toviModel's (model/history, CToviWorkoutHistory).
list(APPEND TOVI_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CToviImportHistoryDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviImportHistoryDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toviHistoryCommands.h ${CMAKE_CURRENT_LIST_DIR}/toviHistoryCommands.cpp
)
