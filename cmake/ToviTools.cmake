# tovi_add_tool(NAME name SOURCES ... [LIBS ...] [OUTPUT_DIRECTORY dir] [NO_INSTALL])
#
# Builds a tools plug-in: a MODULE library "<name>.so" (no "lib" prefix) that
# the program loads at run time from its tools folder. By default it is built
# into the build tree's tools folder, so the program run in place finds it, and
# installed into the installation's tools folder. Tests build theirs elsewhere
# with OUTPUT_DIRECTORY and NO_INSTALL. The tool sees toviTool.h; everything
# else it links must be named in LIBS (the shipped tools link Qt6::Widgets
# only).
function(tovi_add_tool)
    cmake_parse_arguments(T "NO_INSTALL" "NAME;OUTPUT_DIRECTORY" "SOURCES;LIBS" ${ARGN})
    if(NOT T_NAME OR NOT T_SOURCES)
        message(FATAL_ERROR "tovi_add_tool needs NAME and SOURCES")
    endif()
    if(NOT T_OUTPUT_DIRECTORY)
        set(T_OUTPUT_DIRECTORY ${TOVI_BUILD_SHARE_DIR}/tools)
    endif()
    add_library(${T_NAME} MODULE ${T_SOURCES})
    target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tools/include)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS})
    # A symbol nothing provides is an error at link time already.
    target_link_options(${T_NAME} PRIVATE -Wl,--no-undefined)
    set_target_properties(${T_NAME} PROPERTIES
        PREFIX ""
        SUFFIX ".so"
        # Tools live in the share folder and need no library of ours.
        INSTALL_RPATH ""
        LIBRARY_OUTPUT_DIRECTORY ${T_OUTPUT_DIRECTORY})
    if(NOT T_NO_INSTALL)
        install(TARGETS ${T_NAME} LIBRARY DESTINATION ${TOVI_SHARE_SUBDIR}/tools)
    endif()
endfunction()
