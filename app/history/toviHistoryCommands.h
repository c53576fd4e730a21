#pragma once

#include <QDate>
#include <QString>

class QWidget;

// Import Workout History: the CSV file to read, its preview, then the
// import and a summary. Returns the number of workouts added to the
// calendar (0 when the user cancelled or the file could not be used).
// today decides which workouts lie in the future.
int toviImportWorkoutHistory(QWidget* parent, const QString& login,
                             const QDate& today = QDate::currentDate());
