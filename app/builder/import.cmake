# The builders' imports: transfer files and templates chosen with Import...
# and Import Template..., and transfer files dropped on the main window.
list(APPEND TOVI_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CToviBuilderViewImport.cpp
)
