# The photo albums: "slides.xml" and the pictures folder.
target_sources(toviModel PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CToviAlbums.h ${CMAKE_CURRENT_LIST_DIR}/CToviAlbums.cpp
)
