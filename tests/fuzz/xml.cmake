# The program's XML files, each through the classes that read it (and the
# installation's schemas, style sheets and dynamic variables, as the program).
foreach(target itemdoc monthfile slides reportdefs catalogue options)
    tovi_add_fuzzer(NAME fuzz_${target}
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_${target}.cpp
        LIBS toviModel toviData toviCore)
endforeach()
