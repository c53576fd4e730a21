# The statistic items a user can add: the body statistics of the statistics
# template and the exercises' measured values of the exercise library.
target_sources(toviModel PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CToviStatsCatalog.h ${CMAKE_CURRENT_LIST_DIR}/CToviStatsCatalog.cpp
)
