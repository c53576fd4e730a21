#pragma once

#include "CToviExerciseWizard.h"

#include <QDialog>

class CToviEditEx;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

// The "Exercise Creation Wizard" of the Workout Builder: step 1 (name,
// description, type), step 2 (the properties of that type), and the
// "Advanced" page, on which the library entry is typed as XML. "Finish"
// stores the exercise in the profile's library (CToviExerciseWizard) and
// closes with Accepted; a refusal is shown and the dialog stays on its page.
class CToviExerciseWizardDlg : public QDialog
{
    Q_OBJECT

public:
    enum Page
    {
        Step1,
        Step2,
        Advanced,
    };

    CToviExerciseWizardDlg(const QString& login, QWidget* parent = nullptr);

    Page GetPage() const;
    // What the fields say now.
    toviExerciseChoicesTag GetChoices() const;
    // The identifier of the stored exercise, after Accepted.
    const QString& GetNewId() const { return m_csNewId; }

    // The buttons' actions.
    // Step 1 to step 2; an empty name is refused with a message.
    void Next();
    void Back();
    // Asks whether to go on, then shows the advanced page (with the sample
    // when its text is empty).
    void ShowAdvanced();
    // From the advanced page back to step 1.
    void ShowWizard();
    void Finish();

    // The parts, for tests (buttons by object name: "next", "back",
    // "finish", "advanced", "wizard", "cancel").
    CToviEditEx* GetNameEdit() const { return m_pName; }
    CToviEditEx* GetDescriptionEdit() const { return m_pDescription; }
    QComboBox* GetTypeList() const { return m_pType; }
    QPlainTextEdit* GetXmlEdit() const { return m_pXml; }
    // The boxes by object name: "reps", "rest", "intensity", "weight" and
    // "aerobicIntensity", "duration", "distance".
    QCheckBox* GetBox(const char* name) const;

private:
    QWidget* createStep1();
    QWidget* createStep2();
    QWidget* createAdvanced();
    QCheckBox* addBox(QWidget* parent, const QString& text, const char* name, bool checked);
    QPushButton* addWizardButton(const QString& text, const char* name);
    void showPage(Page page);
    void warn(const QString& text);

    CToviExerciseWizard m_Wizard;
    QString m_csNewId;
    QStackedWidget* m_pPages = nullptr;
    CToviEditEx* m_pName = nullptr;
    CToviEditEx* m_pDescription = nullptr;
    QComboBox* m_pType = nullptr;
    QLabel* m_pPropertiesText = nullptr;
    QWidget* m_pAnaerobicBoxes = nullptr;
    QWidget* m_pAerobicBoxes = nullptr;
    QPlainTextEdit* m_pXml = nullptr;
    QWidget* m_pButtonRow = nullptr;
    QPushButton* m_pNext = nullptr;
    QPushButton* m_pBack = nullptr;
    QPushButton* m_pFinish = nullptr;
    QPushButton* m_pAdvanced = nullptr;
    QPushButton* m_pWizard = nullptr;
    QPushButton* m_pCancel = nullptr;
};
