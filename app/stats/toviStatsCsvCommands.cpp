/*
 * Runs the statistics import and export, each reading the units from the program options. Import
 * asks for a file, reads it, shows a preview, stores it once accepted and then reports the count.
 * Export asks for a day range, then for a file, and writes it.
 */
#include "toviStatsCsvCommands.h"

#include "CToviExportStatsDlg.h"
#include "CToviImportStatsDlg.h"
#include "CToviOptions.h"
#include "CToviStatsCsv.h"
#include "toviDialog.h"
#include "toviFileDialog.h"
#include "toviMessageBox.h"

#include <QFileInfo>

namespace
{
const QString kFilter = QStringLiteral("CSV Files (*.csv)|*.csv|");

void warn(const QString& text)
{
    toviMessageBox(MB_OK | MB_ICONEXCLAMATION, text);
}
} // namespace

int toviImportStatistics(QWidget* parent, const QString& login)
{
    const QString path = toviGetOpenFileName(parent, QStringLiteral("Import Statistics"), {}, kFilter);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return 0;
    CToviStatsCsv csv(login, toviStatsUnitsTag::Read(CToviOptions()));
    if (!csv.Read(path))
    {
        warn(csv.GetLastError());
        return 0;
    }
    CToviImportStatsDlg preview(csv, QFileInfo(path).fileName(), parent);
    if (toviExecDialog(preview) != QDialog::Accepted)
        return 0;
    int stored = 0;
    // The count that Store leaves in stored is returned after the warning too.
    if (!csv.Store(stored))
    {
        warn(csv.GetLastError());
        return stored;
    }
    toviMessageBox(MB_OK | MB_ICONINFORMATION, CToviStatsCsv::GetStoredText(stored));
    return stored;
}

void toviExportStatistics(QWidget* parent, const QString& login, const QDate& today)
{
    // The range starts one year back plus one day, so it covers a year ending today without
    // repeating today's date of last year.
    CToviExportStatsDlg range(today.addYears(-1).addDays(1), today, QLocale::system(), parent);
    if (toviExecDialog(range) != QDialog::Accepted)
        return;
    const QString path =
        toviGetSaveFileName(parent, QStringLiteral("Export Statistics"), QStringLiteral("statistics.csv"),
                            kFilter, QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    CToviStatsCsv csv(login, toviStatsUnitsTag::Read(CToviOptions()));
    if (!csv.Export(path, range.GetFirstDate(), range.GetLastDate()))
        warn(csv.GetLastError());
}
