# The statistics sheet of one day: its rows read from and saved to the
# profile database, and its document for printing and export.
target_sources(toviModel PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CToviStatsSheet.h ${CMAKE_CURRENT_LIST_DIR}/CToviStatsSheet.cpp
)
