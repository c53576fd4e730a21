#pragma once

#include "toviModelGlobal.h"

#include "CToviProfilesManager.h"
#include "CToviXmlDocument.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

// Copies exercises of one profile's library, or report definitions of its
// reports list, into another profile's, and keeps a log line for every row:
// what was added, what was already there under that name, what failed and
// why. Each copy gets the first free identifier from 00002af9 on in the
// target and is saved at once, so a later failure loses no earlier copy.
class TOVIMODEL_EXPORT CToviAddToOperation
{
    Q_DECLARE_TR_FUNCTIONS(CToviAddToOperation)

public:
    enum Kind
    {
        ExerciseLibrary,
        StatisticReports,
    };

    CToviAddToOperation(Kind kind, const QString& source, const QString& target);

    // Copies the rows (text shown, identifier) in order and returns the log,
    // one line per row ending with "\r\n". An unreadable source or target
    // ends the run with its line.
    QString Run(const QList<toviProfileItemTag>& rows);
    QString GetLog() const { return m_csLog; }

private:
    // The row's outcome; false when the run must stop.
    bool addRow(const toviProfileItemTag& row);
    bool loadUrl(CToviXmlDocument& document, const QString& login);
    void write(const QString& line);

    Kind m_Kind;
    QString m_csSource;
    QString m_csTarget;
    CToviXmlDocument m_Source{nullptr};
    CToviXmlDocument m_Target{nullptr};
    QString m_csLog;
};
