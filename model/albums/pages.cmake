# The album view's pages (album, picture, slide show, comparison) built as
# HTML from the albums' data, without a window.
target_sources(toviModel PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/toviAlbumPages.h ${CMAKE_CURRENT_LIST_DIR}/toviAlbumPages.cpp
)
