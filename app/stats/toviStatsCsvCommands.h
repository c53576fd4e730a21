#pragma once

#include <QDate>
#include <QString>

class QWidget;

// The File menu's statistics commands for the profile of login, each
// through the program's seams (file dialogs, dialogs, message boxes).
//
// Import Statistics: the CSV file to read, its preview, then the import and
// a message saying how many values were added. The number of values added
// (0 when cancelled or refused).
int toviImportStatistics(QWidget* parent, const QString& login);
// Export Statistics: the range of days (preset to the last year up to
// today), then the file to write.
void toviExportStatistics(QWidget* parent, const QString& login, const QDate& today = QDate::currentDate());
