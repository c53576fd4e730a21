# The program's start-up, the main window with its header band, panes and
# menus.
list(APPEND TOVI_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CToviModuleView.h
    ${CMAKE_CURRENT_LIST_DIR}/CToviTitleBar.h ${CMAKE_CURRENT_LIST_DIR}/CToviTitleBar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviViewSplitter.h ${CMAKE_CURRENT_LIST_DIR}/CToviViewSplitter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toviListPagePanes.h ${CMAKE_CURRENT_LIST_DIR}/toviListPagePanes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toviMainMenu.h ${CMAKE_CURRENT_LIST_DIR}/toviMainMenu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CMainFrame.h ${CMAKE_CURRENT_LIST_DIR}/CMainFrame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviApp.h ${CMAKE_CURRENT_LIST_DIR}/CToviApp.cpp
)
# The splash picture, the header band's picture and the window icon (":/frame").
list(APPEND TOVI_UI_RESOURCES ${CMAKE_CURRENT_LIST_DIR}/../res/frame.qrc)
