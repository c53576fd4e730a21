# The Workout Builder and the Diet Planner, one fragment per area of work.
include(${CMAKE_CURRENT_LIST_DIR}/builder.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/wizard.cmake)
