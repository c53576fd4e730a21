# Photo albums: the albums view with its pages, the album and picture dialogs
# and the pictures' thumbnails. Each area of work lists its files in a
# fragment of its own here; the albums' data is toviModel's (model/albums).
file(GLOB tovi_albums_fragments CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cmake)
list(REMOVE_ITEM tovi_albums_fragments ${CMAKE_CURRENT_LIST_DIR}/sources.cmake)
foreach(fragment IN LISTS tovi_albums_fragments)
    include(${fragment})
endforeach()
