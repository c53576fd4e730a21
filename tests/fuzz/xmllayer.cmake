# The XML layer itself: any bytes loaded as a file, queried and written back.
tovi_add_fuzzer(NAME fuzz_xmldocument
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_xmldocument.cpp
    LIBS toviData)
