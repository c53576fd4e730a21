# The small and screen-sized copies of album pictures, made once and kept in
# the profile's thumbnails folder (QtGui's image readers, no widgets).
list(APPEND TOVI_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CToviThumbnailCache.h ${CMAKE_CURRENT_LIST_DIR}/CToviThumbnailCache.cpp
)
