/*
 * Reuses the Export Calendar day-range dialog for statistics, changing only the title and the help
 * label's text.
 */
#include "CToviExportStatsDlg.h"

#include <QLabel>

CToviExportStatsDlg::CToviExportStatsDlg(const QDate& first, const QDate& last, const QLocale& locale,
                                         QWidget* parent)
    : CToviExportCalendarDlg(first, last, locale, parent)
{
    setWindowTitle(tr("Export Statistics"));
    // The label is found by object name; without one the help text is left as it was.
    if (auto* help = findChild<QLabel*>(QStringLiteral("help")))
        help->setText(tr("The statistics of these days are saved as a CSV file (one row per "
                         "value, in your units) that spreadsheets and other programs can read."));
}
