/*
 * Finds tool plug-ins in a folder and runs them. Load lists and sorts the candidate files and
 * passes each one to accept. accept loads the library, resolves both entry points and calls info
 * into zero-filled buffers, which TextOf turns into text. An accepted tool's texts and its start
 * pointer are appended together to two parallel lists, so one index serves both GetTools and
 * Start. Load reads the folder only while the list is empty.
 */
#include "CToviTools.h"

#include "toviTool.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <algorithm>
#include <cstring>
#include <exception>
#include <vector>

// The info buffers passed to a plug-in must have the sizes its header declares.
static_assert(CToviTools::NameSize == TOVITOOL_NAME_SIZE);
static_assert(CToviTools::DescriptionSize == TOVITOOL_DESCRIPTION_SIZE);
static_assert(CToviTools::AuthorSize == TOVITOOL_AUTHOR_SIZE);

namespace
{
using InfoFn = int (*)(char*, int, char*, int, char*, int, int*);
} // namespace

CToviTools& CToviTools::Instance()
{
    static CToviTools tools;
    return tools;
}

// Example: with size 4 holding 'a','b',0xC3,0xA9 and no terminator, the scan stops at length 3.
// Lead byte 0xC3 needs 2 bytes but only 1 is inside, so the text is "ab".
QString CToviTools::TextOf(const char* buffer, int size)
{
    int length = 0;
    while (length < size - 1 && buffer[length] != '\0')
        ++length;
    if (length == size - 1)
    {
        // Cut inside a character: drop its lead byte and continuation bytes.
        int start = length;
        while (start > 0 && (static_cast<unsigned char>(buffer[start - 1]) & 0xC0) == 0x80)
            --start;
        if (start > 0)
        {
            const auto lead = static_cast<unsigned char>(buffer[start - 1]);
            const int needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            if (needed > 1 && length - (start - 1) < needed)
                length = start - 1;
        }
    }
    return QString::fromUtf8(buffer, length);
}

int CToviTools::Load(const QString& folder)
{
    if (!m_Tools.isEmpty())
        return GetCount();
    // Regular files only: QDir::Files with NoSymLinks leaves out folders
    // named "*.so", links and hidden files.
    QDir dir(folder);
    QStringList names = dir.entryList({QStringLiteral("*.so")},
                                      QDir::Files | QDir::NoSymLinks | QDir::CaseSensitive, QDir::Unsorted);
    std::sort(names.begin(), names.end());
    for (const QString& name : names)
    {
        // The limit counts accepted tools, not files tried.
        if (m_Tools.size() >= MaxTools)
            break;
        const QString path = dir.absoluteFilePath(name);
        const QFileInfo info(path);
        if (!info.isFile() || info.isSymLink() || !name.endsWith(QLatin1String(".so")))
            continue;
        accept(path);
    }
    return GetCount();
}

bool CToviTools::accept(const QString& path)
{
    // Never deleted: QLibrary's destructor does not unload, and an accepted
    // library must stay loaded anyway.
    auto* library = new QLibrary(path);
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library->load())
    {
        delete library;
        return false;
    }
    const auto info = reinterpret_cast<InfoFn>(library->resolve("toviToolInfo"));
    const auto start = reinterpret_cast<StartFn>(library->resolve("toviToolStart"));
    bool accepted = false;
    toviToolTag tool;
    if (info && start)
    {
        std::vector<char> name(NameSize, '\0');
        std::vector<char> description(DescriptionSize, '\0');
        std::vector<char> author(AuthorSize, '\0');
        int reserved = 0;
        // A zero return declines. Because the buffers start zeroed, an info call that writes no
        // name leaves it empty and the library is refused.
        if (info(name.data(), NameSize, description.data(), DescriptionSize, author.data(), AuthorSize,
                 &reserved) != 0)
        {
            tool.name = TextOf(name.data(), NameSize);
            tool.description = TextOf(description.data(), DescriptionSize);
            tool.author = TextOf(author.data(), AuthorSize);
            tool.path = path;
            accepted = !tool.name.isEmpty();
        }
    }
    if (!accepted)
    {
        library->unload();
        delete library;
        return false;
    }
    // Appended together so indexes in m_Tools and m_Starts keep matching.
    m_Tools.append(tool);
    m_Starts.append(start);
    return true;
}

bool CToviTools::Start(int index, QString& why)
{
    // Cleared first, so a successful or out-of-range call never carries an older message.
    why.clear();
    if (index < 0 || index >= m_Starts.size())
        return false;
    try
    {
        m_Starts[index]();
        return true;
    }
    catch (const std::exception& error)
    {
        why = QString::fromUtf8(error.what());
    }
    catch (...)
    {
        why = tr("unknown exception");
    }
    // An exception whose what() is empty still gets a reason.
    if (why.isEmpty())
        why = tr("unknown exception");
    return false;
}
