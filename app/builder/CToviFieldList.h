#pragma once

#include "CToviTemplates.h"

#include <QTreeWidget>

// The fields a new file or a new part may start with, one row each with a
// check box, under the heads "Fields", "ReadOnly", "Ctrl" and "Value".
class CToviFieldList : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CToviFieldList(QWidget* parent = nullptr);

    // Rows of the fields, checked as the fields say.
    void SetFields(const QList<toviTemplateFieldTag>& fields);
    // The fields with the check marks the user left.
    QList<toviTemplateFieldTag> GetFields() const;
    // Checks or clears the row of the field with that label ("Author/Name").
    bool SetChecked(const QString& label, bool checked);

private:
    QList<toviTemplateFieldTag> m_Fields;
};
