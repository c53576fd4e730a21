# The albums view: the albums list beside the page of the album selected,
# its commands, and the sending of pictures by e-mail. The pages themselves
# are built by toviModel (model/albums/toviAlbumPages).
list(APPEND TOVI_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CToviAlbumsView.h ${CMAKE_CURRENT_LIST_DIR}/CToviAlbumsView.cpp
)
