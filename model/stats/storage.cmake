# How a statistic value is shown, converted and stored, after its storage kind.
target_sources(toviModel PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CToviStatsStorage.h ${CMAKE_CURRENT_LIST_DIR}/CToviStatsStorage.cpp
)
