#pragma once

#include "toviModelGlobal.h"

#include "CToviXmlDocument.h"

#include <QCoreApplication>
#include <QString>

// The calendar's snapshots of items: the item document that a day's entry
// keeps in the profile database's EventItem row, under an identifier that
// begins with "_EVE_". The builder opens and saves them as it does item
// files. Its messages keep the translation context of the module data they
// were first written for.
class TOVIMODEL_EXPORT CToviCalendarSnapshots
{
    Q_DECLARE_TR_FUNCTIONS(CToviModuleData)

public:
    // True for identifiers that begin with "_EVE_".
    static bool IsSnapshot(const QString& id);
    // The snapshot document stored in the EventItem row of that identifier
    // (the first one, should there be several); invalid, with why in error,
    // on failure.
    static CToviXmlDocument Load(const QString& login, const QString& id, QString& error);
    // Writes the document text back into that row. False (with why) when
    // the text is no item document or the row is gone: exactly one row must
    // change.
    static bool Save(const QString& login, const QString& id, const QString& document, QString& error);
};
