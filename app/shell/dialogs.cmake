# The Profile menu's dialogs: the profile options and the profiles manager
# with its password, choice and results dialogs; the manager's profile icons.
# Their logic is toviModel's.
list(APPEND TOVI_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/toviShellDialogs.h ${CMAKE_CURRENT_LIST_DIR}/toviShellDialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviOptionsDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviOptionsDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviChoiceDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviChoiceDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviAdminPasswordDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviAdminPasswordDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviOperationResultsDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviOperationResultsDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviProfilesManagerDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviProfilesManagerDlg.cpp
)
list(APPEND TOVI_UI_RESOURCES ${CMAKE_CURRENT_LIST_DIR}/../res/profilesmgr.qrc)
