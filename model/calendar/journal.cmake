# The calendar's day journal: one note per day in the profile database.
target_sources(toviModel PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CToviDayJournal.h ${CMAKE_CURRENT_LIST_DIR}/CToviDayJournal.cpp
)
