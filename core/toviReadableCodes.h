#pragma once

#include "toviCoreGlobal.h"

#include <QCoreApplication>
#include <QString>

// Codes that files store, as a person reads them. Only what is shown
// changes: the stored text is kept and saved back as it was.
class TOVICORE_EXPORT CToviReadableCodes
{
    Q_DECLARE_TR_FUNCTIONS(CToviReadableCodes)

public:
    // A field's default value: "$VAR_DATENOW" as "(today's date)",
    // "$VAR_LOGINNAME" as "(your login name)", "$DYNVAR_TOTAL_ENERGY" as
    // "(total energy)", a choice list "[]|N/A|Beginner|Expert|" as its
    // choices "N/A, Beginner, Expert" with a chosen one marked
    // ("Beginner (chosen)"); any other text as it is, with the variables
    // in it read the same way.
    static QString FieldValue(const QString& stored);

    // A variable's name ("$VAR_DATENOW", "$DYNVAR_TOTAL_FAT") as read;
    // empty when the text is no variable.
    static QString Variable(const QString& name);

    // A file's path inside a profile folder as stored in a backup
    // ("\pictures\photo.jpg") as "pictures/photo.jpg"; a name the program
    // made up from a GUID ("{DF256ECE-…}.jpg") as "….jpg" in its folder.
    static QString ProfilePath(const QString& stored);
};
