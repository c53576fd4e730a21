# The view of the Workout Builder and the Diet Planner, its command table and
# its dialogs. Their logic is toviModel's (model/builder); the property tree
# pictures are ":/builder" (builder.qrc, listed with the other resources).
list(APPEND TOVI_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/toviBuilderDialog.h ${CMAKE_CURRENT_LIST_DIR}/toviBuilderDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toviBuilderCommands.h ${CMAKE_CURRENT_LIST_DIR}/toviBuilderCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviNameDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviNameDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviNumberDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviNumberDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviServingDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviServingDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviFieldList.h ${CMAKE_CURRENT_LIST_DIR}/CToviFieldList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviCreateNewDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviCreateNewDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviAddPartDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviAddPartDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviNewFoodDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviNewFoodDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviFileTree.h ${CMAKE_CURRENT_LIST_DIR}/CToviFileTree.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviBuilderView.h ${CMAKE_CURRENT_LIST_DIR}/CToviBuilderView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviBuilderViewShow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviBuilderViewFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviBuilderViewCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviBuilderViewLibrary.cpp ${CMAKE_CURRENT_LIST_DIR}/toviLibraryList.h
    ${CMAKE_CURRENT_LIST_DIR}/CToviBuilderViewPrint.cpp
)
