#pragma once

#include "toviModelGlobal.h"

#include "CToviPathBuilder.h"

#include <QCoreApplication>
#include <QSet>
#include <QString>
#include <QStringList>

class CToviXmlDocument;

// One favorite: a part of a file.
struct toviFavoriteTag
{
    QString id;   // the file's identifier
    QString name; // the part's name
};

// The favorites of one builder module of a profile ("favorites.xml"): single
// workouts or meals of the user's files, which the calendar offers for quick
// planning. Each favorite is an `item` of the file's identifier, the part's
// name and the module's type word. Names and identifiers are compared in
// code, so any text works as a part name.
//
// Changes save the file whole through a temporary file; when it cannot be
// read or saved the operation returns false, GetLastError() says why and the
// file stays as it was.
class TOVIMODEL_EXPORT CToviFavorites
{
    Q_DECLARE_TR_FUNCTIONS(CToviFavorites)

public:
    CToviFavorites(const QString& login, toviModuleType type);

    // The names of the favorite parts of the file id; empty when it has none
    // or the favorites cannot be read.
    QSet<QString> GetNames(const QString& id);
    // The module's favorites in file order; false, with none, when the
    // favorites cannot be read.
    bool GetAll(QList<toviFavoriteTag>& favorites);
    // Makes the part a favorite when it is not one, and a plain part when it
    // is; favorite receives what it is afterwards.
    bool Toggle(const QString& id, const QString& name, bool& favorite);
    // Removes the favorites of these parts of the file id (parts deleted from
    // it); true when there was nothing to remove.
    bool RemoveNames(const QString& id, const QStringList& names);
    // Removes every favorite of the file id, or of these files (deleted
    // from the module); true when there was nothing to remove.
    bool RemoveFile(const QString& id);
    bool RemoveFiles(const QSet<QString>& ids);

    const QString& GetLastError() const { return m_csLastError; }

private:
    bool loadUrl(CToviXmlDocument& favorites);
    bool saveFile(CToviXmlDocument& favorites);
    // Removes the module's favorites that match, saving the file only when
    // one went.
    template <typename Match> bool removeWhere(Match&& match);

    QString m_csLogin;
    QString m_csType;
    QString m_csLastError;
};
