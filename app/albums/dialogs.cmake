# The album dialog and the picture dialog (with the date a photo was taken
# from its EXIF data, read with libexif).
list(APPEND TOVI_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CToviAlbumDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviAlbumDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviPictureDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviPictureDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toviAlbumNames.h ${CMAKE_CURRENT_LIST_DIR}/toviAlbumNames.cpp
)
list(APPEND TOVI_UI_PKG_MODULES libexif)
