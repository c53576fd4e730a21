# Workout histories other logging programs export as CSV (split by libcsv,
# see stats/csv.cmake), read, previewed and imported into the calendar, the
# library and the statistics.
target_sources(toviModel PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CToviWorkoutHistory.h ${CMAKE_CURRENT_LIST_DIR}/CToviWorkoutHistory.cpp
)
