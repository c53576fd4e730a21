# The calendar, one fragment per area of work.
include(${CMAKE_CURRENT_LIST_DIR}/calendar.cmake)
