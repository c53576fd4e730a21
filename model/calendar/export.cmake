# Export Calendar: scheduled items and reminders as an iCalendar file, built
# with libical.
target_sources(toviModel PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/toviCalendarExport.h ${CMAKE_CURRENT_LIST_DIR}/toviCalendarExport.cpp
)
target_link_libraries(toviModel PRIVATE PkgConfig::LIBICAL)
