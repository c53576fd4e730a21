# The Day Journal dialog; the journal itself is toviModel's (model/calendar).
list(APPEND TOVI_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CToviJournalDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviJournalDlg.cpp
)
