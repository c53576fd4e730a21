# Transfer files (".tvp"): writing, reading and importing them, without windows.
target_sources(toviModel PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CToviTransferFile.h ${CMAKE_CURRENT_LIST_DIR}/CToviTransferFile.cpp
)
