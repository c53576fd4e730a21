# Library entries put into the open file: dropped from the library list onto
# a part, or added with Add To.
list(APPEND TOVI_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CToviBuilderViewInsert.cpp
)
