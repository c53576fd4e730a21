#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class CToviListCtrl;

// The report editor's choosers: a list of body statistic items (name and
// storage) or of exercises (name) from which the user picks any number.
class CToviReportItemsDlg : public QDialog
{
    Q_OBJECT

public:
    enum Kind
    {
        BodyItems,     // "Body Statistic Items": names and storages
        ExerciseItems, // "Exercise Statistic Items": exercise names
    };

    // names: the rows; storages: the second column of body items.
    CToviReportItemsDlg(Kind kind, const QStringList& names, const QStringList& storages = {},
                        QWidget* parent = nullptr);

    // The rows chosen, ascending.
    QList<int> GetChosen() const { return m_Chosen; }
    CToviListCtrl* GetList() const { return m_pList; }

    void accept() override;

private:
    CToviListCtrl* m_pList = nullptr;
    QList<int> m_Chosen;
};
