/*
 * Builds a modal dialog asking for a meal or workout name and the template fields to include, with
 * its wording chosen by whether the module type is diet. When the field list is empty, the list is
 * hidden and a fixed label shows instead. toviRequireText ties the OK button to the name field,
 * and the caller reads GetName and GetFields after the dialog closes.
 */
#include "CToviAddPartDlg.h"

#include "CToviEditEx.h"
#include "CToviFieldList.h"
#include "CToviModuleData.h"
#include "toviDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CToviAddPartDlg::CToviAddPartDlg(toviModuleType type, const QList<toviTemplateFieldTag>& fields,
                                 QWidget* parent)
    : QDialog(parent)
{
    // Any type other than toviModuleDiet is worded as a workout.
    const bool diet = type == toviModuleDiet;
    setWindowTitle(diet ? tr("Add Meal") : tr("Add Workout"));
    setModal(true);

    auto* prompt = new QLabel(diet ? tr("Select the fields you would like to include in the meal.")
                                   : tr("Select the fields you would like to include in the workout."),
                              this);
    prompt->setObjectName(QStringLiteral("prompt"));
    prompt->setWordWrap(true);
    m_pName = new CToviEditEx(this);
    m_pName->setObjectName(QStringLiteral("name"));
    m_pName->SetIllegalChars(CToviModuleData::IllegalNameCharacters());
    m_pName->setPlaceholderText(diet ? tr("<Enter meal name here>") : tr("<Enter workout name here>"));
    m_pFields = new CToviFieldList(this);
    m_pFields->setObjectName(QStringLiteral("fields"));
    m_pFields->SetFields(fields);
    // Wrapped as Latin-1 text and not passed through tr.
    auto* empty = new QLabel(QLatin1String(CToviTemplates::kAllFieldsIncluded), this);
    empty->setObjectName(QStringLiteral("noFields"));
    empty->setVisible(fields.isEmpty());
    m_pFields->setVisible(!fields.isEmpty());

    QDialogButtonBox* buttons = toviOkCancelButtons(this, &m_pOk);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pName);
    layout->addWidget(prompt);
    layout->addWidget(m_pFields, 1);
    layout->addWidget(empty);
    layout->addWidget(buttons);
    resize(480, 340);

    toviRequireText(m_pName, m_pOk);
    m_pName->setFocus();
}

QString CToviAddPartDlg::GetName() const
{
    // Returned as typed, without trimming.
    return m_pName->text();
}

QList<toviTemplateFieldTag> CToviAddPartDlg::GetFields() const
{
    return m_pFields->GetFields();
}
