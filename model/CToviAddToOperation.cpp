/*
 * Copies item elements from a source profile's XML file into a target profile's file and writes
 * one log line per row. Run hands each row to addRow, which loads both files on first need through
 * loadUrl and keeps them in m_Source and m_Target for the rows that follow. A load failure stops
 * the run, while a missing, duplicate or unsavable item only logs its line and moves on. kTexts
 * supplies the root element name, the item type and the messages for each Kind.
 */
#include "CToviAddToOperation.h"

#include "CToviFileException.h"
#include "CToviPathBuilder.h"
#include "toviItemIdentifier.h"

namespace
{
struct KindTextsTag
{
    const char* root;
    const char* type;
    const char* load;
    const char* find;
    const char* exists;
    const char* save;
    const char* success;
};

// Entry 0 serves ExerciseLibrary and entry 1 serves StatisticReports; textsOf maps any kind other
// than StatisticReports to entry 0.
const KindTextsTag kTexts[] = {
    {"library", "workout",
     QT_TRANSLATE_NOOP("CToviAddToOperation", "Error - Could not load '%1' library (%2)."),
     QT_TRANSLATE_NOOP("CToviAddToOperation", "Error - Could not find '%1' in library."),
     QT_TRANSLATE_NOOP("CToviAddToOperation",
                       "Warning - '%1' not added. Item already exists in '%2' library."),
     QT_TRANSLATE_NOOP("CToviAddToOperation", "Error - Could not save '%1' in '%2' library (%3)."),
     QT_TRANSLATE_NOOP("CToviAddToOperation", "Success - Item '%1' added successfully to '%2' library.")},
    {"charts", "report",
     QT_TRANSLATE_NOOP("CToviAddToOperation", "Error - Could not load '%1' reports list (%2)."),
     QT_TRANSLATE_NOOP("CToviAddToOperation", "Error - Could not find '%1' in reports list."),
     QT_TRANSLATE_NOOP("CToviAddToOperation",
                       "Warning - '%1' not added. Item already exists in '%2' reports list."),
     QT_TRANSLATE_NOOP("CToviAddToOperation", "Error - Could not save '%1' in '%2' reports list (%3)."),
     QT_TRANSLATE_NOOP("CToviAddToOperation",
                       "Success - Item '%1' added successfully to '%2' reports list.")},
};

const KindTextsTag& textsOf(CToviAddToOperation::Kind kind)
{
    return kTexts[kind == CToviAddToOperation::StatisticReports ? 1 : 0];
}

// Names and identifiers are compared here rather than put into a selection
// path: an apostrophe in a name would end the path's quoted text.
CToviXmlNode findItem(const CToviXmlNodeList& items, const QString& attribute, const QString& value,
                      const QString& type)
{
    // Returns the first item in list order whose type and given attribute both match exactly, or
    // an invalid node when none does.
    for (int i = 0; i < items.Count(); ++i)
    {
        CToviXmlNode item = items.Node(i);
        if (item.GetValue(QStringLiteral("type")) == type && item.GetValue(attribute) == value)
            return item;
    }
    return CToviXmlNode();
}
} // namespace

CToviAddToOperation::CToviAddToOperation(Kind kind, const QString& source, const QString& target)
    : m_Kind(kind), m_csSource(source), m_csTarget(target)
{
}

QString CToviAddToOperation::Run(const QList<toviProfileItemTag>& rows)
{
    for (const toviProfileItemTag& row : rows)
    {
        // Only a source or target that cannot be loaded stops the loop, and the rows after it get
        // no log line.
        if (!addRow(row))
            break;
    }
    return m_csLog;
}

void CToviAddToOperation::write(const QString& line)
{
    m_csLog += line + QStringLiteral("\r\n");
}

bool CToviAddToOperation::loadUrl(CToviXmlDocument& document, const QString& login)
{
    // A document loaded for an earlier row is reused, so each file is read once per run.
    if (document.IsValid())
        return true;
    const KindTextsTag& texts = textsOf(m_Kind);
    QString why;
    try
    {
        const QString path = m_Kind == StatisticReports ? CToviPathBuilder::GetProfileChartsPath(login)
                                                        : CToviPathBuilder::GetProfileLibraryDataPath(login);
        CToviXmlDocument loaded;
        if (!loaded.Load(path))
            why = loaded.GetParseError();
        else if (loaded.AsNode().Name() != QLatin1String(texts.root))
            why = tr("the file holds no '%1' element").arg(QLatin1String(texts.root));
        else
            document = loaded;
    }
    catch (const CToviFileException& error)
    {
        why = error.GetFileName() + QStringLiteral(": ") + error.GetReason();
    }
    if (document.IsValid())
        return true;
    write(tr(texts.load).arg(login, why));
    return false;
}

bool CToviAddToOperation::addRow(const toviProfileItemTag& row)
{
    const KindTextsTag& texts = textsOf(m_Kind);
    const QString type = QLatin1String(texts.type);
    if (!loadUrl(m_Source, m_csSource))
        return false;
    const CToviXmlNode item =
        findItem(m_Source.AsNode().FindNodes(QStringLiteral("//%1/item").arg(QLatin1String(texts.root))),
                 QStringLiteral("id"), row.id, type);
    if (!item.IsValid())
    {
        write(tr(texts.find).arg(row.name));
        return true;
    }
    if (!loadUrl(m_Target, m_csTarget))
        return false;

    const QString name = item.GetValue(QStringLiteral("name"));
    CToviXmlNode root = m_Target.AsNode();
    if (findItem(root.FindNodes(QStringLiteral("item")), QStringLiteral("name"), name, type).IsValid())
    {
        write(tr(texts.exists).arg(name, m_csTarget));
        return true;
    }

    // The item is copied through its XML text into a separate document, so changing its id leaves
    // the source untouched.
    CToviXmlDocument copy;
    if (!copy.LoadXML(item.GetXML()))
    {
        write(tr("Error - Could not translate '%1' (%2).").arg(name, copy.GetParseError()));
        return true;
    }
    CToviXmlNode added;
    try
    {
        // The copy gets a new id from the target document and is appended after the root's last
        // child.
        copy.AsNode().SetValue(QStringLiteral("id"), toviNewItemIdentifier(m_Target));
        added = root.InsertNode(root.NumNodes(), copy.AsNode());
    }
    catch (const CToviXmlException& error)
    {
        write(tr(texts.save).arg(name, m_csTarget, error.Description()));
        return true;
    }
    if (!m_Target.Save())
    {
        // Kept in memory it would be written by the next row's save.
        root.RemoveNode(added);
        write(tr(texts.save).arg(name, m_csTarget, m_Target.GetSaveError()));
        return true;
    }
    write(tr(texts.success).arg(name, m_csTarget));
    return true;
}
