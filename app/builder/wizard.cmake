# The Exercise Creation Wizard's dialog; its logic is toviModel's
# CToviExerciseWizard.
list(APPEND TOVI_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CToviExerciseWizardDlg.h ${CMAKE_CURRENT_LIST_DIR}/CToviExerciseWizardDlg.cpp
)
