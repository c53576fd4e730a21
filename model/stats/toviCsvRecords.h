#pragma once

#include "toviModelGlobal.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The records of a CSV file, split by libcsv, for the imports that read
// files other programs wrote.
struct toviCsvRecordsTag
{
    QList<QStringList> records; // each field trimmed
    char separator = ',';
    bool tooMany = false; // more than the limit: the rest was not kept
};

// The file's bytes as UTF-8: a byte-order mark dropped, and text that is
// not valid UTF-8 read as Windows-1252.
TOVIMODEL_EXPORT QByteArray toviCsvUtf8(const QByteArray& data);

// The separator the first record uses most outside quotes (",", ";" or
// tab); comma when it has none.
TOVIMODEL_EXPORT char toviCsvSeparator(const QByteArray& data);

// Splits UTF-8 text into at most maxRecords records with the separator
// toviCsvSeparator finds. Empty when it could be read, else libcsv's reason.
TOVIMODEL_EXPORT QString toviCsvSplit(const QByteArray& utf8, int maxRecords, toviCsvRecordsTag& result);

// One record as RFC 4180 writes it: a field is quoted (its quotes doubled)
// only when it holds a comma, a quote or a line break; the record ends with
// CRLF.
TOVIMODEL_EXPORT QByteArray toviCsvLine(const QStringList& fields);
