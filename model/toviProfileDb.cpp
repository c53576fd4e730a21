/*
 * Connects to the login's profile database, turning both a failed connect and a path exception
 * into false with a reason in why.
 */
#include "toviProfileDb.h"

#include "CToviDatabase.h"
#include "CToviFileException.h"
#include "CToviPathBuilder.h"

bool toviConnectProfileDb(CToviDatabase& db, const QString& login, QString& why)
{
    try
    {
        if (db.Connect(CToviPathBuilder::GetProfileDbPath(login)) == toviSuccess)
            return true;
        why = db.GetLastErrorDescription();
    }
    catch (const CToviFileException& failure)
    {
        why = failure.GetFileName() + QStringLiteral(": ") + failure.GetReason();
    }
    return false;
}
