/*
 * Records, for each path written during one operation, whether the file existed and its bytes
 * before the first write, so Undo can restore them in reverse order.
 */
#include "CToviFileJournal.h"
#include "toviPrivateFiles.h"

#include "CToviXmlDocument.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

bool CToviFileJournal::Save(CToviXmlDocument& document, const QString& path, QString& why)
{
    // Only the first save of a path records content; a later save must not replace the
    // pre-operation bytes.
    const bool known = std::any_of(m_Entries.begin(), m_Entries.end(),
                                   [&](const Entry& entry) { return entry.path == path; });
    if (!known)
    {
        Entry entry;
        entry.path = path;
        QFile file(path);
        entry.existed = file.exists();
        if (entry.existed)
        {
            // Returning before push_back means an unreadable file is neither recorded nor written.
            if (!file.open(QIODevice::ReadOnly))
            {
                why = tr("\"%1\" could not be read: %2").arg(path, file.errorString());
                return false;
            }
            entry.content = file.readAll();
        }
        m_Entries.push_back(std::move(entry));
    }
    if (document.Save(path))
        return true;
    why = document.GetSaveError();
    return false;
}

void CToviFileJournal::Undo()
{
    for (auto entry = m_Entries.rbegin(); entry != m_Entries.rend(); ++entry)
    {
        if (!entry->existed)
        {
            QFile::remove(entry->path);
            continue;
        }
        QSaveFile file(entry->path);
        if (toviOpenPrivate(file) && file.write(entry->content) == entry->content.size())
            file.commit();
        else
            file.cancelWriting();
    }
    m_Entries.clear();
}
