# The calendar's data: month files, scheduled items and their snapshots,
# reminders and the month grid, without windows.
target_sources(toviModel PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CToviCalendarData.h ${CMAKE_CURRENT_LIST_DIR}/CToviCalendarData.cpp
)
