# The Exercise Creation Wizard's library entries, without windows.
target_sources(toviModel PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CToviExerciseWizard.h ${CMAKE_CURRENT_LIST_DIR}/CToviExerciseWizard.cpp
)
