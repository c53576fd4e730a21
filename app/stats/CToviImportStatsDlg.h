#pragma once

#include <QDialog>

class CToviStatsCsv;
class QLabel;
class QTreeWidget;

// Import Statistics' preview: how many values a file adds and how many of
// its rows are skipped, then each row with what becomes of it ("Added", or
// "Skipped: " and why). OK imports (only when something is added), Cancel
// changes nothing. Very long files show their first kMaxShownRows rows.
class CToviImportStatsDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMaxShownRows = 5000;

    CToviImportStatsDlg(const CToviStatsCsv& plan, const QString& fileName, QWidget* parent = nullptr);

    QLabel* GetCounts() const { return m_pCounts; }
    QTreeWidget* GetRows() const { return m_pRows; }

private:
    QLabel* m_pCounts = nullptr;
    QTreeWidget* m_pRows = nullptr;
};
