#pragma once

#include "CToviExportCalendarDlg.h"

// Export Statistics: the first and the last day whose statistics are
// written, as Export Calendar asks for its days.
class CToviExportStatsDlg : public CToviExportCalendarDlg
{
    Q_OBJECT

public:
    CToviExportStatsDlg(const QDate& first, const QDate& last, const QLocale& locale = QLocale::system(),
                        QWidget* parent = nullptr);
};
