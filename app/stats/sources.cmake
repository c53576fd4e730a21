# Statistics and reports: the statistics sheet, the report editor and the
# reports view, the statistics import and export. Each area of work lists its
# files in a fragment of its own here; the logic is toviModel's (model/stats).
file(GLOB tovi_stats_fragments CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cmake)
list(REMOVE_ITEM tovi_stats_fragments ${CMAKE_CURRENT_LIST_DIR}/sources.cmake)
foreach(fragment IN LISTS tovi_stats_fragments)
    include(${fragment})
endforeach()
