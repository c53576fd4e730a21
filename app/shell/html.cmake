# Hosting of the HTML module pages: the page and view classes, the app:
# command protocol, the login page and guides view, the navigation pane and
# the help window.
list(APPEND TOVI_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/toviHtmlSetup.h ${CMAKE_CURRENT_LIST_DIR}/toviHtmlSetup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toviAppCommand.h ${CMAKE_CURRENT_LIST_DIR}/toviAppCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviCommandSink.h
    ${CMAKE_CURRENT_LIST_DIR}/CToviHtmlPage.h ${CMAKE_CURRENT_LIST_DIR}/CToviHtmlPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toviPageTexts.h ${CMAKE_CURRENT_LIST_DIR}/toviPageTexts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviHtmlView.h ${CMAKE_CURRENT_LIST_DIR}/CToviHtmlView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviHtmlCtrl.h ${CMAKE_CURRENT_LIST_DIR}/CToviHtmlCtrl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviLoginPageView.h ${CMAKE_CURRENT_LIST_DIR}/CToviLoginPageView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviNavigationPane.h ${CMAKE_CURRENT_LIST_DIR}/CToviNavigationPane.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviHelpWindow.h ${CMAKE_CURRENT_LIST_DIR}/CToviHelpWindow.cpp
)
