# The lists of statistic items to choose from (body items of the template,
# exercises of the library), shared by the statistics sheet and the report
# editor.
list(APPEND TOVI_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CToviStatsItemsDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviStatsItemsDlg.cpp
)
