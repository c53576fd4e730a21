# The calendar, one fragment per area of work. The calendar's logic is
# toviModel's (model/calendar).
include(${CMAKE_CURRENT_LIST_DIR}/calendar.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/journal.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/view.cmake)
