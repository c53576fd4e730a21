# The update check and the Resource Center: the fetch of their documents, the
# Resource Center's dialog and its page control. Their logic is toviModel's.
list(APPEND TOVI_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CToviFetch.h ${CMAKE_CURRENT_LIST_DIR}/CToviFetch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toviUpdateCommands.h ${CMAKE_CURRENT_LIST_DIR}/toviUpdateCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviResCenterDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviResCenterDlg.cpp
)
