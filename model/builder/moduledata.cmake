# The module data index, the file tree and its folders, templates and new
# files, favorites, without windows.
target_sources(toviModel PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/toviBuilderXml.h
    ${CMAKE_CURRENT_LIST_DIR}/CToviFileJournal.h ${CMAKE_CURRENT_LIST_DIR}/CToviFileJournal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviModuleData.h ${CMAKE_CURRENT_LIST_DIR}/CToviModuleData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviTemplates.h ${CMAKE_CURRENT_LIST_DIR}/CToviTemplates.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CToviFavorites.h ${CMAKE_CURRENT_LIST_DIR}/CToviFavorites.cpp
)
