/*
 * Runs the Import Workout History command from start to finish: file choice, reading, preview,
 * import and a summary message. Each stage that can end the command, whether no file chosen, a
 * failed read or a cancelled preview, returns 0 before anything is stored.
 */
#include "toviHistoryCommands.h"

#include "CToviImportHistoryDlg.h"
#include "CToviOptions.h"
#include "CToviWorkoutHistory.h"
#include "toviDialog.h"
#include "toviFileDialog.h"
#include "toviMessageBox.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace
{
void tell(unsigned icon, const QString& text)
{
    toviMessageBox(MB_OK | icon, text);
}
} // namespace

int toviImportWorkoutHistory(QWidget* parent, const QString& login, const QDate& today)
{
    const QString path = toviGetOpenFileName(
        parent, QCoreApplication::translate("toviHistoryCommands", "Import Workout History"), {},
        QCoreApplication::translate("toviHistoryCommands", "CSV Files (*.csv)") + QStringLiteral("|*.csv|"));
    if (path.isEmpty())
        return 0;
    // The history is built with the statistics units read from a freshly constructed CToviOptions.
    CToviWorkoutHistory history(login, toviStatsUnitsTag::Read(CToviOptions()));
    if (!history.Read(path, today))
    {
        tell(MB_ICONEXCLAMATION, history.GetLastError());
        return 0;
    }
    CToviImportHistoryDlg preview(history, QFileInfo(path).fileName(), parent);
    if (toviExecDialog(preview) != QDialog::Accepted)
        return 0;
    toviHistoryResultTag result;
    // The counts in result are shown whether or not Import succeeds; on failure the last error is
    // added after a blank line.
    const bool stored = history.Import(result);
    const QString summary =
        QCoreApplication::translate("toviHistoryCommands",
                                    "Workouts added to the calendar: %1\nExercises added to the library: %2\n"
                                    "Values added to the statistics: %3")
            .arg(result.workouts)
            .arg(result.exercises)
            .arg(result.statistics);
    if (stored)
        tell(MB_ICONINFORMATION, summary);
    else
        tell(MB_ICONEXCLAMATION, summary + QStringLiteral("\n\n") + history.GetLastError());
    // The return value is result.workouts even after a failed Import.
    return result.workouts;
}
