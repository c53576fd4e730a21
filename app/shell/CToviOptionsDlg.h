#pragma once

#include "CToviOptions.h"
#include "CToviProfileOptions.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

// "Profile Options": the startup page, the two preview ranges of the home
// page, the three units of measurement and the calendar's first weekday and
// time link of one profile. The options are read when the dialog is made and
// all written when OK passes the range checks; Cancel writes nothing.
class CToviOptionsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CToviOptionsDlg(const CToviOptions& options, QWidget* parent = nullptr);

    // What the dialog shows now (after OK: what it wrote).
    const CToviProfileOptions& GetValues() const { return m_Values; }

protected:
    void OnOK();

private:
    bool checkInteger(QLineEdit* edit, int min, int max, int& value);
    void showValues();
    static void fillUnits(QComboBox* combo, const CToviProfileOptions::UnitList& list);
    static CToviProfileOptions::UnitList unitsOf(const QComboBox* combo);

    CToviOptions m_Options;
    CToviProfileOptions m_Values;
    QComboBox* m_pStartupPage = nullptr;
    QLineEdit* m_pExStatsDays = nullptr;
    QLineEdit* m_pPreviewRange = nullptr;
    QComboBox* m_pWeight = nullptr;
    QComboBox* m_pDistance = nullptr;
    QComboBox* m_pLength = nullptr;
    QComboBox* m_pWeekday = nullptr;
    QCheckBox* m_pShowTime = nullptr;
};
