# The program's XML files, each through the classes that read it. They read
# the installation's files (schemas, style sheets, dynamic variables) as the
# program does, so the share folder is made first.
foreach(target itemdoc monthfile slides reportdefs catalogue options)
    tovi_add_fuzzer(NAME fuzz_${target}
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_${target}.cpp
        LIBS toviModel toviData toviCore)
    add_dependencies(fuzz_${target} toviShare)
endforeach()
