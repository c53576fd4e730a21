# tovi_add_test(NAME name SOURCES ... [LIBS ...] [LABELS ...] [GUI] [XVFB]
#               [WINDOW_FREE] [TIMEOUT s])
#
# Builds one GoogleTest program and registers it with CTest. Every run goes
# through tests/isolated-env.sh, which gives the test a fresh HOME and XDG
# folders of its own and removes them afterwards, so no test ever sees the real
# user's profiles; a test program started without it stops at once
# (tests/common/toviIsolationGuard.cpp). GUI tests run on the offscreen
# platform; XVFB tests run under xvfb-run for what must really be drawn.
# WINDOW_FREE marks a program that links the window-free libraries alone (no
# Qt Gui, Widgets or WebEngine): test_layers then checks that it loads no
# window library. GoogleTest is found at the top.
function(tovi_add_test)
    cmake_parse_arguments(T "GUI;XVFB;WINDOW_FREE" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    if(NOT T_NAME OR NOT T_SOURCES)
        message(FATAL_ERROR "tovi_add_test needs NAME and SOURCES")
    endif()
    if(T_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "tovi_add_test(${T_NAME}): unknown arguments ${T_UNPARSED_ARGUMENTS}")
    endif()
    if(T_WINDOW_FREE AND (T_GUI OR T_XVFB))
        message(FATAL_ERROR "tovi_add_test(${T_NAME}): a WINDOW_FREE test needs no display (GUI, XVFB)")
    endif()
    add_executable(${T_NAME} ${T_SOURCES} ${CMAKE_SOURCE_DIR}/tests/common/toviIsolationGuard.cpp)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common ${CMAKE_BINARY_DIR}/tests)
    set(runner ${CMAKE_SOURCE_DIR}/tests/isolated-env.sh)
    if(T_XVFB)
        add_test(NAME ${T_NAME} COMMAND ${runner} --xvfb $<TARGET_FILE:${T_NAME}>)
        list(APPEND T_LABELS xvfb)
    elseif(T_GUI)
        add_test(NAME ${T_NAME} COMMAND ${runner} --offscreen $<TARGET_FILE:${T_NAME}>)
    else()
        add_test(NAME ${T_NAME} COMMAND ${runner} $<TARGET_FILE:${T_NAME}>)
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}")
    if(T_WINDOW_FREE)
        tovi_mark_window_free(${T_NAME})
    endif()
endfunction()

# tovi_add_dark_run(name ...): each XVFB test program named runs a second time
# in the dark colour scheme, as the CTest test <name>_dark (its pictures are
# saved with "-dark" in their names); the first run is held to the light one.
function(tovi_add_dark_run)
    foreach(name ${ARGN})
        get_test_property(${name} TIMEOUT timeout)
        get_test_property(${name} LABELS labels)
        add_test(NAME ${name}_dark
            COMMAND ${CMAKE_SOURCE_DIR}/tests/isolated-env.sh --xvfb $<TARGET_FILE:${name}>)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT TOVI_COLOR_SCHEME=light)
        set_tests_properties(${name}_dark PROPERTIES ENVIRONMENT TOVI_COLOR_SCHEME=dark TIMEOUT ${timeout}
            LABELS "${labels};dark")
    endforeach()
endfunction()
