# Report and chart definitions ("charts.xml") and the documents of reports,
# charts and the latest statistics.
target_sources(toviModel PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CToviReportDefinitions.h ${CMAKE_CURRENT_LIST_DIR}/CToviReportDefinitions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviReportGenerator.h ${CMAKE_CURRENT_LIST_DIR}/CToviReportGenerator.cpp
)
