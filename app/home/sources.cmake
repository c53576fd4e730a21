# The home page: the view of module 1 and the panels it fills in "HOME.HTM".
list(APPEND TOVI_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CToviHomeView.h ${CMAKE_CURRENT_LIST_DIR}/CToviHomeView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toviHomePanels.h ${CMAKE_CURRENT_LIST_DIR}/toviHomePanels.cpp
)
