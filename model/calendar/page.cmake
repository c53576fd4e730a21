# The calendar's information page: its HTML for the selected days and its
# app: commands checked, without a window.
target_sources(toviModel PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/toviCalendarPage.h ${CMAKE_CURRENT_LIST_DIR}/toviCalendarPage.cpp
)
