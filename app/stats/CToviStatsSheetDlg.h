#pragma once

#include "CToviStatsSheet.h"

#include <QDialog>
#include <QLocale>
#include <QModelIndex>

class CToviPropCtrl;
class QMenu;
class QPushButton;

// The statistics sheet of one day, a modal dialog over a CToviStatsSheet:
// the day's values in a property tree (numbers with their unit behind them,
// times as HH:MM:SS with the time editor), and the commands to add body and
// exercise items, delete one or all, copy the values of another day, save,
// print and export. Closing a changed sheet asks whether to save it.
//
// Its dialogs and questions run through the program's seams
// (toviExecDialog, toviShowMessageBox, the file dialogs), so tests play the
// user.
class CToviStatsSheetDlg : public QDialog
{
    Q_OBJECT

public:
    // The sheet of day for login, in units (read once by the caller), with
    // dates shown in locale's long format.
    CToviStatsSheetDlg(const QString& login, const QDate& day, const toviStatsUnitsTag& units,
                       const QLocale& locale = QLocale::system(), QWidget* parent = nullptr);

    // Opens the sheet of day for the profile logged in, in the units of its
    // options; true when the day's values were saved.
    static bool Open(QWidget* parent, const QDate& day);

    // "Statistics  - " followed by the day in the long format.
    static QString Caption(const QDate& day, const QLocale& locale);

    CToviStatsSheet& GetSheet() { return m_Sheet; }
    CToviPropCtrl* GetPropCtrl() const { return m_pProps; }
    // The command buttons by object name: "addBody", "addExercise",
    // "delete", "deleteAll", "copyFrom", "save", "print", "export", "close".
    QPushButton* GetButton(const char* name) const;
    // The value row node of a sheet row; invalid when there is none.
    QModelIndex FindNode(quint32 id) const;
    // Whether anything was saved while the sheet was open.
    bool WasSaved() const { return m_bSaved; }

    // The commands -------------------------------------------------------------
    void AddBodyItems();
    void AddExerciseItems();
    // Deletes the selected value row after asking.
    void DeleteSelected();
    void DeleteAll();
    void CopyFromDate();
    bool Save();
    void Print();
    void Export();
    // The context menu of the node: "&Save" and `&Delete "name"` for a value
    // row, "&Save" alone elsewhere. Owned by the caller.
    QMenu* CreateContextMenu(const QModelIndex& node);

    // Asks first when the sheet has changed: Yes saves (and stays open when
    // that fails), No closes without saving, Cancel stays.
    void reject() override;

private:
    // The tree from the sheet, every branch expanded; the row id selected
    // when it is still there.
    void fill(quint32 select = 0);
    void onValueEdited(const QModelIndex& index);
    // The sheet row of a value node; 0 for other nodes.
    quint32 rowOf(const QModelIndex& node) const;
    void updateButtons();
    void warn(const QString& text) const;
    bool ask(const QString& text) const;

    CToviStatsSheet m_Sheet;
    QLocale m_Locale;
    CToviPropCtrl* m_pProps = nullptr;
    bool m_bSaved = false;
};
