#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <vector>

class CToviXmlDocument;

// The files one operation writes, with what they held before, so that a
// failure half-way puts every file back as it was: an operation that saves
// several files (an item file, the index, the tree) either changes them all
// or none. Internal to toviModel.
class CToviFileJournal
{
    Q_DECLARE_TR_FUNCTIONS(CToviFileJournal)

public:
    // Saves the document to path (through a temporary file renamed into
    // place), after keeping the file's present content the first time the
    // path is written. False with why when the save failed; the file is then
    // as it was.
    bool Save(CToviXmlDocument& document, const QString& path, QString& why);
    // Puts back every file saved so far, the last one first; a file that did
    // not exist is removed again.
    void Undo();
    // Forgets the kept contents: the operation succeeded.
    void Commit() { m_Entries.clear(); }

private:
    struct Entry
    {
        QString path;
        bool existed = false;
        QByteArray content;
    };
    std::vector<Entry> m_Entries;
};
