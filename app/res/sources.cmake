# The pages, style sheets, script and pictures of the module pages, compiled
# into the program under ":/res" (toviInitUiResources registers them). The
# raster pictures are rendered from art/<name>.svg.
list(APPEND TOVI_UI_RESOURCES ${CMAKE_CURRENT_LIST_DIR}/toviui.qrc)
list(APPEND TOVI_UI_RESOURCES ${CMAKE_CURRENT_LIST_DIR}/builder.qrc)
