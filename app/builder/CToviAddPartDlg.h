#pragma once

#include "CToviPathBuilder.h"
#include "CToviTemplates.h"

#include <QDialog>

class CToviEditEx;
class CToviFieldList;
class QPushButton;

// "Add Workout" / "Add Meal": the name of a new part of the open file and the
// fields it starts with. OK can be pressed only while the name is not empty.
class CToviAddPartDlg : public QDialog
{
    Q_OBJECT

public:
    CToviAddPartDlg(toviModuleType type, const QList<toviTemplateFieldTag>& fields,
                    QWidget* parent = nullptr);

    QString GetName() const;
    QList<toviTemplateFieldTag> GetFields() const;

    CToviEditEx* GetNameEdit() const { return m_pName; }
    CToviFieldList* GetFieldList() const { return m_pFields; }
    QPushButton* GetOkButton() const { return m_pOk; }

private:
    CToviEditEx* m_pName = nullptr;
    CToviFieldList* m_pFields = nullptr;
    QPushButton* m_pOk = nullptr;
};
