# The tools plug-ins: shared libraries of the tools folder, loaded at run time
# (QLibrary), and the header their authors build against.
target_sources(toviModel PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CToviTools.h ${CMAKE_CURRENT_LIST_DIR}/CToviTools.cpp
)
target_include_directories(toviModel PRIVATE ${CMAKE_SOURCE_DIR}/tools/include)
