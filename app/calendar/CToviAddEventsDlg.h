#pragma once

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class CToviFileTree;
class CToviListCtrl;
class CToviModuleData;
class QLabel;
class QPushButton;
class QTreeWidgetItem;

// One workout or meal chosen for the calendar: the file it comes from (its
// identifier and display name) and the name of its part.
struct toviScheduleEntryTag
{
    QString fileId;
    QString fileName;
    QString name;

    bool operator==(const toviScheduleEntryTag&) const = default;
};

// Add Workouts / Add Meals: the module's file tree; a file's workouts (or
// meals) in "Available"; Add and Remove move rows to and from "Selected".
// OK hands the selected rows, day by day, to the scheduling function the
// caller gives, which stores them and says how many of their snapshots it
// could not store; each such day is reported and the rest goes on.
class CToviAddEventsDlg : public QDialog
{
    Q_OBJECT

public:
    // Schedules entries on day (an empty list still marks the day); returns
    // how many snapshots could not be stored.
    using Schedule = std::function<int(const QDate& day, const QList<toviScheduleEntryTag>& entries)>;

    // The workout or diet module of data (loaded or not), the selected days
    // in order, and what OK does with them.
    CToviAddEventsDlg(CToviModuleData& data, const QList<QDate>& days, Schedule schedule,
                      QWidget* parent = nullptr);

    // The rows of "Selected", in order.
    QList<toviScheduleEntryTag> GetSelected() const;

    // Shows the parts of the file (or template) in "Available", as a click
    // on its node does; false, with "Available" empty, when it does not load.
    bool ShowFile(const QString& id);

    CToviFileTree* GetTree() const { return m_pTree; }
    CToviListCtrl* GetAvailableList() const { return m_pAvailable; }
    CToviListCtrl* GetSelectedList() const { return m_pSelected; }
    QPushButton* GetAddButton() const { return m_pAdd; }
    QPushButton* GetRemoveButton() const { return m_pRemove; }

    static const char* const kSnapshotFailed;

    // OK: schedules the selected rows on every day, then closes.
    void accept() override;

private:
    void onTreeSelection();
    void add();
    void remove();
    void updateButtons();

    CToviModuleData& m_Data;
    QList<QDate> m_Days;
    Schedule m_Schedule;
    CToviFileTree* m_pTree = nullptr;
    CToviListCtrl* m_pAvailable = nullptr;
    CToviListCtrl* m_pSelected = nullptr;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pRemove = nullptr;
};
