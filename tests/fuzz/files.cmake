# The program's own binary and text formats, each read through the reader
# the program calls: the profiles file, backups (checked and restored into a
# scratch folder), transfer files, the dynamic variables file, the statistics
# CSV importer and the workout history import.
foreach(target profiles backup transfer dynvars statscsv history)
    tovi_add_fuzzer(NAME fuzz_${target}
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_${target}.cpp
        LIBS toviModel)
endforeach()

# Writes the seed corpora of these targets with the program's own writers:
#   tovi_fuzz_seeds tests/fuzz/corpus
add_executable(tovi_fuzz_seeds ${CMAKE_CURRENT_LIST_DIR}/fuzz_seeds.cpp)
target_link_libraries(tovi_fuzz_seeds PRIVATE toviModel)
target_include_directories(tovi_fuzz_seeds PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_SOURCE_DIR}/tests/common)
target_compile_definitions(tovi_fuzz_seeds PRIVATE TOVI_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
