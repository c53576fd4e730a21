/*
 * Builds workout entries and appends them to the profile's library.xml. AddExercise and AddFromXml
 * check the name, read the library through loadLibrary and refuse a workout name that is already
 * there. They then take an identifier from toviNewItemIdentifier, parse the entry, and hand it to
 * store, which appends it and saves. AddExercises does the same for a batch under
 * CToviProfileLock: it reads the names and identifiers once, and saves once at the end. Every
 * failure goes through fail into m_csLastError, which each public adder clears first.
 */
#include "CToviExerciseWizard.h"

#include "CToviFileException.h"
#include "CToviPathBuilder.h"
#include "CToviProfileLock.h"
#include "CToviTemplates.h"
#include "CToviXmlDocument.h"
#include "toviBuilderXml.h"
#include "toviItemIdentifier.h"
#include "toviUtils.h"

#include <QRegularExpression>
#include <QSet>

const char* const CToviExerciseWizard::kNameExists = QT_TRANSLATE_NOOP(
    "CToviExerciseWizard", "An item with the name you specified already exists. Specify a different name.");
const char* const CToviExerciseWizard::kNoUniqueId =
    QT_TRANSLATE_NOOP("CToviExerciseWizard", "A unique ID could not be generated.");
const char* const CToviExerciseWizard::kNoXml =
    QT_TRANSLATE_NOOP("CToviExerciseWizard", "No XML data to process.");
const char* const CToviExerciseWizard::kAdvancedQuestion = QT_TRANSLATE_NOOP(
    "CToviExerciseWizard",
    "The 'Advanced' option is provided for advanced user only.\nThis option allows you to create an "
    "exercise from XML.\n\nDo you wish to proceed?");

namespace
{
// Typed text inside an element: markup characters escaped, and a carriage
// return as a reference, which a parser would otherwise turn into a line feed.
QString elementText(const QString& text)
{
    return toviXMLGetValidString(text).replace(QLatin1Char('\r'), QLatin1String("&#13;"));
}

// Typed text inside an attribute value: also the white space that a parser
// would turn into blanks.
QString attributeText(const QString& text)
{
    return elementText(text)
        .replace(QLatin1Char('\n'), QLatin1String("&#10;"))
        .replace(QLatin1Char('\t'), QLatin1String("&#9;"));
}

// value is Latin-1 text wrapped in CDATA. Every caller passes fixed ASCII, or labels built only
// from fixed ASCII words.
QString property(const char* name, const char* control, const char* value = "")
{
    return QStringLiteral("<property name=\"%1\" readonly=\"0\" control=\"%2\"><![CDATA[%3]]></property>")
        .arg(QLatin1String(name), QLatin1String(control), QLatin1String(value));
}

// "Invalid XML (%s)." with where the parser stopped and why.
QString invalidXml(const CToviXmlDocument& document)
{
    const QString error = document.GetParseError();
    static const QRegularExpression parts(
        QStringLiteral("Line: (\\d+), Char: (\\d+)\\nError Description = (.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = parts.match(error);
    const QString why = match.hasMatch() ? CToviExerciseWizard::tr("line %1, char %2: %3")
                                               .arg(match.captured(1), match.captured(2), match.captured(3))
                                         : error;
    return CToviExerciseWizard::tr("Invalid XML (%1).").arg(why.trimmed());
}
} // namespace

CToviExerciseWizard::CToviExerciseWizard(const QString& login) : m_csLogin(login) {}

QString CToviExerciseWizard::BuildExerciseXml(const toviExerciseChoicesTag& choices, const QString& id)
{
    const QString name = attributeText(choices.csName);
    // The escaped name fills %2 twice, naming both the item and its single set. The identifier is
    // escaped as well.
    QString xml = QStringLiteral("<item id=\"%1\" type=\"workout\" name=\"%2\"><set name=\"%2\">")
                      .arg(attributeText(id), name);
    // Only the meta elements depend on the type. The column and property boxes below are applied
    // whatever the type.
    if (choices.bAnaerobic)
        xml += QLatin1String("<meta name=\"Exercise Type\">Anaerobic</meta>"
                             "<meta name=\"1RM\" storage=\"weight\"/>");
    else
        xml += QLatin1String("<meta name=\"Exercise Type\">Aerobic</meta>"
                             "<meta name=\"Duration\" storage=\"time\"/>"
                             "<meta name=\"Distance\" storage=\"distance\"/>");
    if (!choices.csDescription.isEmpty())
        xml += QLatin1String("<meta name=\"Description\">") + elementText(choices.csDescription) +
               QLatin1String("</meta>");

    QString labels;
    // The labels go in the fixed order Reps, Rest, Intensity, Weight, each ending in "|". For
    // example, Reps and Weight checked give "Reps|Weight|".
    for (const auto& [checked, label] :
         {std::pair{choices.bReps, "Reps|"}, std::pair{choices.bRest, "Rest|"},
          std::pair{choices.bIntensity, "Intensity|"}, std::pair{choices.bWeight, "Weight|"}})
    {
        if (checked)
            labels += QLatin1String(label);
    }
    // With no column chosen there is no header property at all.
    if (!labels.isEmpty())
        xml += property("$SET_LABELS", "gridheader", labels.toLatin1().constData());

    if (choices.bAerobicIntensity)
        xml += property("Intensity", "default");
    if (choices.bDuration)
        xml += property("Duration", "time", "00:00:00");
    if (choices.bDistance)
        xml += property("Distance", "default");
    // Equipment and Notes are added to every entry.
    xml += property("Equipment", "default") + property("Notes", "default");
    return xml + QLatin1String("</set></item>");
}

QString CToviExerciseWizard::AdvancedSample()
{
    return QStringLiteral("<item type=\"workout\" name=\"My Custom Exercise\">"
                          "<set name=\"My Custom Exercise\">"
                          "<property name=\"Sample Property\" readonly=\"0\" control=\"default\"><![CDATA[]]>"
                          "</property>"
                          "</set></item>");
}

QString CToviExerciseWizard::CheckName(const QString& name)
{
    // Only emptiness is refused; a name made of blanks passes.
    return name.isEmpty() ? CToviTemplates::tr(CToviTemplates::kNameEmpty) : QString();
}

// Returns false so that callers can end with "return ok || fail(...)".
bool CToviExerciseWizard::fail(const QString& message)
{
    m_csLastError = message;
    return false;
}

bool CToviExerciseWizard::loadLibrary(CToviXmlDocument& library)
{
    QString why;
    try
    {
        if (m_csLogin.isEmpty() || !CToviPathBuilder::IsValid())
            why = tr("Nobody is logged in.");
        else if (const QString path = CToviPathBuilder::GetProfileLibraryDataPath(m_csLogin);
                 !library.Load(path))
            why = library.GetParseError();
        else if (library.AsNode().Name() != QLatin1String("library"))
            why = tr("\"%1\" holds no \"library\" element.").arg(path);
    }
    catch (const CToviFileException& error)
    {
        why = error.GetFileName() + QStringLiteral(": ") + error.GetReason();
    }
    // Succeeds when no reason was found. Otherwise fail stores the kNoUniqueId message with the
    // reason and returns false.
    return why.isEmpty() || fail(tr(kNoUniqueId) + QStringLiteral("\n\n") + why);
}

bool CToviExerciseWizard::nameTaken(const CToviXmlDocument& library, const QString& name)
{
    bool taken = false;
    // Visits every item child of the root. Once taken is true it stays true, and the match is
    // exact and case-sensitive on both name and type.
    toviForEachChild(library.AsNode(), QLatin1String("item"),
                     [&](const CToviXmlNode& item)
                     {
                         taken = taken || (item.GetValue(QStringLiteral("name")) == name &&
                                           item.GetValue(QStringLiteral("type")) == QLatin1String("workout"));
                     });
    if (taken)
        fail(tr(kNameExists));
    return taken;
}

QString CToviExerciseWizard::store(CToviXmlDocument& library, const CToviXmlNode& entry, const QString& id)
{
    try
    {
        CToviXmlNode root = library.AsNode();
        // Appended as the last child of the root. The id attribute is set on the node that
        // InsertNode returns.
        root.InsertNode(root.NumNodes(), entry).SetValue(QStringLiteral("id"), id);
        // The identifier is returned only when the save succeeded. A failed save and an XML
        // exception both give an empty string.
        if (library.Save())
            return id;
        fail(tr("The item could not be saved (%1).").arg(library.GetSaveError()));
    }
    catch (const CToviXmlException& error)
    {
        fail(tr("The item could not be saved (%1).").arg(error.Description()));
    }
    return QString();
}

QString CToviExerciseWizard::AddExercise(const toviExerciseChoicesTag& choices)
{
    m_csLastError.clear();
    // The name is checked before the library is read, so an empty name costs no file access.
    if (const QString refused = CheckName(choices.csName); !refused.isEmpty())
    {
        fail(refused);
        return QString();
    }
    CToviXmlDocument library;
    // nameTaken runs only when the library loaded, and each refusal has already stored its
    // message.
    if (!loadLibrary(library) || nameTaken(library, choices.csName))
        return QString();
    const QString id = toviNewItemIdentifier(library);
    CToviXmlDocument entry;
    // The built text is parsed again, so text that does not form a valid entry is reported through
    // invalidXml and never stored.
    if (!entry.LoadXML(BuildExerciseXml(choices, id)))
    {
        fail(invalidXml(entry));
        return QString();
    }
    return store(library, entry.AsNode(), id);
}

QStringList CToviExerciseWizard::AddExercises(const QList<toviExerciseChoicesTag>& choices,
                                              QStringList& errors)
{
    m_csLastError.clear();
    // Both lists start with one empty string per choice, so index i always belongs to choices[i].
    QStringList ids(choices.size());
    errors = QStringList(choices.size());
    // A failure that concerns the whole file blanks every identifier and gives every entry the
    // same message.
    const auto failAll = [&](const QString& message)
    {
        fail(message);
        ids.fill(QString());
        errors.fill(message);
        return ids;
    };
    // The lock lives until the function returns, covering both the read and the save.
    const CToviProfileLock lock(m_csLogin);
    if (lock.IsBusy())
        return failAll(lock.GetErrorString());
    CToviXmlDocument library;
    if (!loadLibrary(library))
        return failAll(m_csLastError);
    // The names and identifiers taken, read once for all the entries.
    QSet<QString> names, used;
    // used collects the identifiers of items of any type, while names collects only workout names,
    // matching nameTaken.
    toviForEachChild(library.AsNode(), QLatin1String("item"),
                     [&](const CToviXmlNode& item)
                     {
                         used.insert(item.GetValue(QStringLiteral("id")));
                         if (item.GetValue(QStringLiteral("type")) == QLatin1String("workout"))
                             names.insert(item.GetValue(QStringLiteral("name")));
                     });
    bool any = false;
    // Formatted as eight hex digits, so 11001 gives "00002af9". The number only grows during the
    // loop.
    quint32 number = 11001;
    try
    {
        CToviXmlNode root = library.AsNode();
        for (qsizetype i = 0; i < choices.size(); ++i)
        {
            const QString& name = choices[i].csName;
            if (const QString refused = CheckName(name); !refused.isEmpty())
            {
                errors[i] = refused;
                continue;
            }
            // names also holds the names added earlier in this batch, so a duplicate inside the
            // batch is refused too.
            if (names.contains(name))
            {
                errors[i] = tr(kNameExists);
                continue;
            }
            // The first free identifier; those below the last one given are taken.
            QString id;
            while (used.contains(id = QStringLiteral("%1").arg(number, 8, 16, QLatin1Char('0'))))
                ++number;
            CToviXmlDocument entry;
            if (!entry.LoadXML(BuildExerciseXml(choices[i], id)))
            {
                errors[i] = invalidXml(entry);
                continue;
            }
            root.InsertAfter(CToviXmlNode(), entry.AsNode()).SetValue(QStringLiteral("id"), id);
            names.insert(name);
            used.insert(id);
            ids[i] = id;
            any = true;
        }
    }
    catch (const CToviXmlException& error)
    {
        return failAll(tr("The item could not be saved (%1).").arg(error.Description()));
    }
    // Saves only when at least one entry was added. When every entry was refused, the file is left
    // untouched and only the per-entry errors report it.
    if (any && !library.Save())
        return failAll(tr("The item could not be saved (%1).").arg(library.GetSaveError()));
    return ids;
}

QString CToviExerciseWizard::AddFromXml(const QString& text)
{
    m_csLastError.clear();
    // Text that is empty or only white space is refused before any parsing.
    if (text.trimmed().isEmpty())
    {
        fail(tr(kNoXml));
        return QString();
    }
    CToviXmlDocument entry;
    if (!entry.LoadXML(text))
    {
        fail(invalidXml(entry));
        return QString();
    }
    CToviXmlDocument library;
    // The name comes from the typed root's name attribute. nameTaken compares it only with workout
    // entries, whatever type the typed root has.
    if (!loadLibrary(library) || nameTaken(library, entry.AsNode().GetValue(QStringLiteral("name"))))
        return QString();
    // store sets the typed root's id attribute to the new identifier.
    return store(library, entry.AsNode(), toviNewItemIdentifier(library));
}
