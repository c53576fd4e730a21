/*
 * Finds, reads and transforms the item files of one profile's builder module. GetItemPath turns an
 * identifier into a file path after refusing identifiers that cannot safely name a file. LoadItem
 * opens either that file, which must have an "item" root element, or a calendar snapshot.
 * LoadInformationPage passes the loaded document through an XSL style sheet to get HTML. Failures
 * go through fail into m_csLastError, and LoadItem empties it and the warnings first, so after a
 * call the error belongs to that call.
 */
#include "CToviItemFiles.h"

#include "CToviFileException.h"
#include "CToviXmlProc.h"

const char* const CToviItemFiles::kItemNotLoaded =
    QT_TRANSLATE_NOOP("CToviModuleData", "The program failed to load the item data.");

// Any type other than diet is stored as workout, so m_Type only ever holds one of the two.
CToviItemFiles::CToviItemFiles(const QString& login, toviModuleType type)
    : m_csLogin(login), m_Type(type == toviModuleDiet ? toviModuleDiet : toviModuleWorkout)
{
}

CToviItemFiles::~CToviItemFiles() = default;

QString CToviItemFiles::TypeWord(toviModuleType type)
{
    return type == toviModuleDiet ? QStringLiteral("diet") : QStringLiteral("workout");
}

QString CToviItemFiles::filesWord() const
{
    return m_Type == toviModuleDiet ? tr("diet files") : tr("workout files");
}

// Returns false so that callers can write "return fail(...)".
bool CToviItemFiles::fail(const QString& message)
{
    m_csLastError = message;
    return false;
}

bool CToviItemFiles::checkProfile()
{
    if (!CToviPathBuilder::IsValid())
        return fail(tr("The data folder could not be found."));
    if (m_csLogin.isEmpty())
        return fail(tr("Nobody is logged in."));
    return true;
}

void CToviItemFiles::clearMessages()
{
    m_csLastError.clear();
    m_Warnings.clear();
}

QString CToviItemFiles::FileProblem(const CToviFileException& error)
{
    return error.GetFileName() + QStringLiteral(": ") + error.GetReason();
}

bool CToviItemFiles::loadFile(CToviXmlDocument& document, const QString& path, QLatin1String root,
                              QString& why)
{
    if (!document.Load(path))
    {
        why = document.GetParseError();
        return false;
    }
    // A well-formed file with some other root element is rejected with its own message instead of
    // a parse error.
    if (document.AsNode().Name() != root)
    {
        why = tr("\"%1\" holds no \"%2\" element.").arg(path, root);
        return false;
    }
    return true;
}

QString CToviItemFiles::GetItemPath(const QString& id) const
{
    // The identifier becomes a file name: one taken from a damaged index
    // must not lead out of the module's folder.
    if (id.isEmpty() || CToviCalendarSnapshots::IsSnapshot(id) || id == QLatin1String(".") ||
        id == QLatin1String("..") || id.contains(QLatin1Char('/')) || id.contains(QLatin1Char('\\')) ||
        id.contains(QChar(0)) || m_csLogin.isEmpty() || !CToviPathBuilder::IsValid())
        return QString();
    return CToviPathBuilder::GetProfileModuleDataPath(m_csLogin, id, m_Type);
}

CToviXmlDocument CToviItemFiles::LoadItem(const QString& id)
{
    clearMessages();
    // Snapshots are loaded before GetItemPath, which refuses them; the snapshot loader writes its
    // error straight into m_csLastError.
    if (CToviCalendarSnapshots::IsSnapshot(id))
    {
        CToviXmlDocument snapshot = CToviCalendarSnapshots::Load(m_csLogin, id, m_csLastError);
        return snapshot;
    }
    const QString path = GetItemPath(id);
    // why starts as the message for an identifier that gives no path; loadFile replaces it when a
    // path exists but cannot be read or has the wrong root.
    QString why = tr("\"%1\" is no identifier of an item file.").arg(id);
    CToviXmlDocument item;
    if (!path.isEmpty() && loadFile(item, path, QLatin1String("item"), why))
        return item;
    fail(tr(kItemNotLoaded) + QStringLiteral("\n\n") + why);
    // The null document is the failure signal; callers test IsValid.
    return CToviXmlDocument(nullptr);
}

std::optional<QString> CToviItemFiles::LoadInformationPage(const QString& id, bool isTemplate)
{
    const CToviXmlDocument item = LoadItem(id);
    // LoadItem has already recorded the error, so nothing more is set here.
    if (!item.IsValid())
        return std::nullopt;
    QString html;
    const toviXmlResultTag done = CToviXmlProc::GetXmlTransformation(
        item.GetXML(), html, isTemplate ? toviStyleSheet::TemplateInfo : toviStyleSheet::ItemInfo);
    if (done.error != toviSuccess)
    {
        fail(done.description);
        return std::nullopt;
    }
    return html;
}
