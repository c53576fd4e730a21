# Sources of the application shell, one fragment per area of work.
include(${CMAKE_CURRENT_LIST_DIR}/html.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/frame.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/dialogs.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/print.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/updates.cmake)
