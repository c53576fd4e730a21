#include "toviStatsCsvCommands.h"

#include "CToviExportStatsDlg.h"
#include "CToviImportStatsDlg.h"
#include "CToviOptions.h"
#include "CToviStatsCsv.h"
#include "toviBuilderDialog.h"
#include "toviFileDialog.h"
#include "toviMessageBox.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace
{
QString csvFilter()
{
    return QCoreApplication::translate("toviStatsCsvCommands", "CSV Files (*.csv)|*.csv|");
}

void warn(const QString& text)
{
    toviMessageBox(MB_OK | MB_ICONEXCLAMATION, "%s", qUtf8Printable(text));
}
} // namespace

int toviImportStatistics(QWidget* parent, const QString& login)
{
    const QString path = toviGetOpenFileName(
        parent, QCoreApplication::translate("toviStatsCsvCommands", "Import Statistics"), {}, csvFilter());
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
    if (!csv.Store(stored))
    {
        warn(csv.GetLastError());
        return stored;
    }
    toviMessageBox(
        MB_OK | MB_ICONINFORMATION, "%s",
        qUtf8Printable(
            stored == 1
                ? QCoreApplication::translate("toviStatsCsvCommands", "%1 value was added.").arg(stored)
                : QCoreApplication::translate("toviStatsCsvCommands", "%1 values were added.").arg(stored)));
    return stored;
}

void toviExportStatistics(QWidget* parent, const QString& login, const QDate& today)
{
    CToviExportStatsDlg range(today.addYears(-1).addDays(1), today, QLocale::system(), parent);
    if (toviExecDialog(range) != QDialog::Accepted)
        return;
    const QString path =
        toviGetSaveFileName(parent, QCoreApplication::translate("toviStatsCsvCommands", "Export Statistics"),
                            QStringLiteral("statistics.csv"), csvFilter(), QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    CToviStatsCsv csv(login, toviStatsUnitsTag::Read(CToviOptions()));
    if (!csv.Export(path, range.GetFirstDate(), range.GetLastDate()))
        warn(csv.GetLastError());
}
