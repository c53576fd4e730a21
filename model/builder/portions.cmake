# The household measures of library foods, which the serving question offers.
target_sources(toviModel PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CToviServingPortions.h ${CMAKE_CURRENT_LIST_DIR}/CToviServingPortions.cpp
)
