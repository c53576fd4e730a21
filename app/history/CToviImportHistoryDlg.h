#pragma once

#include <QDialog>

class CToviWorkoutHistory;
class QLabel;
class QTreeWidget;

// Import Workout History's preview: what the file holds, each workout with
// its day, time, exercises (those the library lacks marked "(new)") and
// sets and whether it is imported (or why not), then the rows of the file that are refused with their line
// and reason. Import (only when some workout is imported) stores; Cancel changes nothing. Very long files
// show their first kMaxShownRows entries.
class CToviImportHistoryDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMaxShownRows = 5000;

    CToviImportHistoryDlg(const CToviWorkoutHistory& plan, const QString& fileName,
                          QWidget* parent = nullptr);

    QLabel* GetCounts() const { return m_pCounts; }
    QTreeWidget* GetWorkouts() const { return m_pWorkouts; }
    QTreeWidget* GetRefused() const { return m_pRefused; }

private:
    QLabel* m_pCounts = nullptr;
    QTreeWidget* m_pWorkouts = nullptr;
    QTreeWidget* m_pRefused = nullptr;
};
