# The exercise and food library of a profile: its list, search, information
# page, deleted entries and new foods, without windows.
target_sources(toviModel PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CToviLibrary.h ${CMAKE_CURRENT_LIST_DIR}/CToviLibrary.cpp
)
