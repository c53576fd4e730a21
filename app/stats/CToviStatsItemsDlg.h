#pragma once

#include "CToviStatsCatalog.h"

#include <QDialog>
#include <QList>

class CToviListCtrl;
class QPushButton;

// A list of statistic items to choose from, several at a time: the common
// part of "Body Statistic Items" and "Exercise Statistic Items", which the
// statistics sheet and the report editor open through toviExecDialog. OK
// needs a selected row; a double click on a row chooses it.
class CToviStatsItemsDlg : public QDialog
{
    Q_OBJECT

public:
    CToviListCtrl* GetList() const { return m_pList; }
    QPushButton* GetOkButton() const { return m_pOk; }

    static QString Prompt() { return tr("Select the items you would like to include:"); }

protected:
    // One column per header; the rows are filled by the derived dialog.
    CToviStatsItemsDlg(const QString& caption, const QStringList& headers, QWidget* parent);

    // The selected rows' indexes into the list the dialog was given.
    QList<int> selectedRows() const;

    CToviListCtrl* m_pList = nullptr;
    QPushButton* m_pOk = nullptr;
};

// "Body Statistic Items": the body items offered (CToviStatsCatalog's, less
// those already chosen elsewhere) with their names and storages, in the
// order given.
class CToviBodyStatsItemsDlg : public CToviStatsItemsDlg
{
    Q_OBJECT

public:
    explicit CToviBodyStatsItemsDlg(const QList<toviStatsItemTag>& items, QWidget* parent = nullptr);

    // The chosen items, in the order offered.
    QList<toviStatsItemTag> GetSelectedItems() const;

    // Runs the dialog through toviExecDialog; true with chosen filled when
    // the user pressed OK.
    static bool Choose(QWidget* parent, const QList<toviStatsItemTag>& items,
                       QList<toviStatsItemTag>& chosen);

private:
    QList<toviStatsItemTag> m_Items;
};

// "Exercise Statistic Items": the exercises of the library by name, sorted
// by name.
class CToviExerciseStatsItemsDlg : public CToviStatsItemsDlg
{
    Q_OBJECT

public:
    explicit CToviExerciseStatsItemsDlg(const QList<toviStatsExerciseTag>& exercises,
                                        QWidget* parent = nullptr);

    // The chosen exercises, sorted by name.
    QList<toviStatsExerciseTag> GetSelectedExercises() const;

    static bool Choose(QWidget* parent, const QList<toviStatsExerciseTag>& exercises,
                       QList<toviStatsExerciseTag>& chosen);

private:
    QList<toviStatsExerciseTag> m_Exercises;
};
