/*
 * Reads the fields of a module's base template from the profile's templates file and builds the
 * XML of new workout or diet files from the chosen fields. Load finds the file by login, checks
 * its "templates" root and fills the header and part field lists through ReadFields, keeping a
 * readable error. GenerateDocument starts from a fixed item with a "General" header, places each
 * checked header field among the header's leading properties or in its named set, then puts the
 * checked part fields into each of count parts. CreateFile and CreateFromTemplate hand a document
 * to the module's AddItem. ExpandVariables fills login and date placeholders in text.
 */
#include "CToviTemplates.h"

#include "CToviFileException.h"
#include "CToviModuleData.h"
#include "CToviXmlDocument.h"
#include "toviBuilderXml.h"
#include "toviUtils.h"

// Only marked for translation here; the raw strings are passed to tr() where they are shown, as
// CreateFile and CreateFromTemplate do.
const char* const CToviTemplates::kNameEmpty =
    QT_TRANSLATE_NOOP("CToviTemplates", "The name field is empty. Please enter a name.");
const char* const CToviTemplates::kNotGenerated =
    QT_TRANSLATE_NOOP("CToviTemplates", "The template could not be generated.");
const char* const CToviTemplates::kAllFieldsIncluded =
    QT_TRANSLATE_NOOP("CToviTemplates", "All fields are already included.");

namespace
{
toviTemplateFieldTag fieldOf(const CToviXmlNode& property, const QString& set)
{
    toviTemplateFieldTag field;
    field.set = set;
    field.name = property.GetValue(QStringLiteral("name"));
    field.readonly = property.GetValue(QStringLiteral("readonly"));
    field.control = property.GetValue(QStringLiteral("control"));
    field.value = property.GetText();
    // Only a base of "1" makes a field start checked; an absent or other value leaves it
    // unchecked.
    field.checked =
        property.GetValue(QStringLiteral("base")).compare(QLatin1String("1"), Qt::CaseInsensitive) == 0;
    return field;
}

// A `property` element holding the field's default value in a CDATA
// section, in a document of its own: inserting it copies it. The value is
// set as the section's content, never pasted into markup.
CToviXmlNode propertyOf(const toviTemplateFieldTag& field)
{
    CToviXmlDocument fragment;
    // The "-" only creates the CDATA child so that GetNode(0) below is that section, whose text is
    // then replaced by the value. A parse failure throws CToviXmlException, which GenerateDocument
    // catches.
    if (!fragment.LoadXML(QStringLiteral("<property><![CDATA[-]]></property>")))
        throw CToviXmlException(CToviXmlException::kFail, fragment.GetParseError());
    CToviXmlNode property = fragment.AsNode();
    property.SetValue(QStringLiteral("name"), field.name);
    if (!field.readonly.isEmpty())
        property.SetValue(QStringLiteral("readonly"), field.readonly);
    if (!field.control.isEmpty())
        property.SetValue(QStringLiteral("control"), field.control);
    property.GetNode(0).SetText(field.value);
    return property;
}

// The number of leading `property` children: where the next one goes.
int propertyCount(const CToviXmlNode& parent)
{
    // Counts every child before the first `set`, so a plain field is inserted after the plain
    // properties and ahead of any set: for property, property, set the result is 2.
    int count = 0;
    for (CToviXmlNode child = parent.GetNode(0);
         child.IsValid() && !toviIsElement(child, QLatin1String("set")); child = child.GetNextSibling())
        ++count;
    return count;
}
} // namespace

// Any type other than diet is taken as workout, so m_Type is always one of the two.
CToviTemplates::CToviTemplates(const QString& login, toviModuleType type)
    : m_csLogin(login), m_Type(type == toviModuleDiet ? toviModuleDiet : toviModuleWorkout)
{
}

CToviTemplates::~CToviTemplates() = default;

bool CToviTemplates::ReadFields(const CToviXmlDocument& templates, const QString& typeWord,
                                QList<toviTemplateFieldTag>& headerFields,
                                QList<toviTemplateFieldTag>& partFields)
{
    // Cleared first, so both lists are empty when false is returned.
    headerFields.clear();
    partFields.clear();
    const CToviXmlNode base =
        toviFindChild(templates.AsNode(), QLatin1String("item"), QStringLiteral("type"), typeWord);
    if (!base.IsValid())
        return false;
    // Two passes over the headers: all plain properties first, then all set properties, so every
    // plain field precedes every set field whatever the file order.
    toviForEachChild(base, QLatin1String("header"),
                     [&](const CToviXmlNode& header)
                     {
                         toviForEachChild(header, QLatin1String("property"),
                                          [&](const CToviXmlNode& p)
                                          { headerFields.append(fieldOf(p, {})); });
                     });
    toviForEachChild(base, QLatin1String("header"),
                     [&](const CToviXmlNode& header)
                     {
                         toviForEachChild(header, QLatin1String("set"),
                                          [&](const CToviXmlNode& set)
                                          {
                                              const QString name = set.GetValue(QStringLiteral("name"));
                                              toviForEachChild(set, QLatin1String("property"),
                                                               [&](const CToviXmlNode& p)
                                                               { headerFields.append(fieldOf(p, name)); });
                                          });
                     });
    // Fields of every part of the base are appended, repeats included.
    toviForEachChild(base, QLatin1String("part"),
                     [&](const CToviXmlNode& part)
                     {
                         toviForEachChild(part, QLatin1String("property"),
                                          [&](const CToviXmlNode& p) { partFields.append(fieldOf(p, {})); });
                     });
    return true;
}

bool CToviTemplates::Load()
{
    // Each call starts from empty lists and no error, so a failed reload leaves nothing of an
    // earlier load.
    m_HeaderFields.clear();
    m_PartFields.clear();
    m_csLastError.clear();
    const QString word = CToviModuleData::TypeWord(m_Type);
    QString why;
    try
    {
        CToviXmlDocument templates;
        // The path is asked for only when a login exists and the path builder is usable.
        if (m_csLogin.isEmpty() || !CToviPathBuilder::IsValid())
            why = tr("Nobody is logged in.");
        else if (!templates.Load(CToviPathBuilder::GetProfileTemplatePath(m_csLogin)))
            why = templates.GetParseError();
        else if (templates.AsNode().Name() != QLatin1String("templates"))
            why = tr("The templates file holds no \"templates\" element.");
        else
        {
            if (!ReadFields(templates, word, m_HeaderFields, m_PartFields))
                why = tr("The templates file holds no %1 template.").arg(word);
        }
    }
    catch (const CToviFileException& error)
    {
        // File errors become part of why and take the same path as the other failures below.
        why = error.GetFileName() + QStringLiteral(": ") + error.GetReason();
    }
    if (why.isEmpty())
        return true;
    m_csLastError = tr("The templates could not be read.\n\n") + why;
    return false;
}

QStringList CToviTemplates::CountChoices(toviModuleType type)
{
    const bool diet = type == toviModuleDiet;
    // Choice index n-1 stands for n parts, from 1 to 10.
    QStringList choices{diet ? tr("1 Meal") : tr("1 Workout")};
    for (int n = 2; n <= 10; ++n)
        choices.append((diet ? tr("%1 Meals") : tr("%1 Workouts")).arg(n));
    return choices;
}

int CToviTemplates::DefaultCountChoice(toviModuleType type)
{
    // Index 2 is "3 Meals", index 0 is "1 Workout".
    return type == toviModuleDiet ? 2 : 0;
}

QString CToviTemplates::PartName(toviModuleType type, int number)
{
    if (type == toviModuleDiet)
        return tr("Meal %1").arg(number);
    // Workouts are lettered: number 1 gives 'A', 3 gives 'C', 10 gives 'J'.
    return tr("Workout %1").arg(QChar(u'A' + number - 1));
}

QString CToviTemplates::GenerateDocument(toviModuleType type, const QString& name,
                                         const QList<toviTemplateFieldTag>& headerFields,
                                         const QList<toviTemplateFieldTag>& partFields, int count)
{
    // Out of range gives an empty document, which CreateFile reports as kNotGenerated.
    if (count < 1 || count > 10)
        return QString();
    try
    {
        CToviXmlDocument document;
        if (!document.LoadXML(
                toviXMLGetEncodingString(true) +
                QStringLiteral("\t<item>\n\t\t<header name=\"General\">\n\t\t</header>\n\t</item>\n")))
            return QString();
        CToviXmlNode root = document.AsNode();
        root.SetValue(QStringLiteral("type"), CToviModuleData::TypeWord(type));
        root.SetValue(QStringLiteral("name"), name);
        root.SetValue(QStringLiteral("readonly"), "0");

        // The skeleton's own header, located so fields can be inserted into it.
        CToviXmlNode header = toviFindChild(root, QLatin1String("header"), QStringLiteral("name"), "General");
        for (const toviTemplateFieldTag& field : headerFields)
        {
            if (!field.checked)
                continue;
            if (field.set.isEmpty())
            {
                // Inserted at propertyCount so a plain field lands before sets made earlier in
                // this loop: Set/A then B gives B, then the set.
                header.InsertNode(propertyCount(header), propertyOf(field));
                continue;
            }
            CToviXmlNode set = toviFindChild(header, QLatin1String("set"), QStringLiteral("name"), field.set);
            if (!set.IsValid())
            {
                // A set is appended on its first field and found again for later fields with the
                // same set name.
                set = header.InsertNode(header.NumNodes(), QStringLiteral("set"));
                set.SetValue(QStringLiteral("name"), field.set);
            }
            set.InsertNode(set.NumNodes(), propertyOf(field));
        }

        // Part properties are built once and inserted into every part rather than rebuilt per
        // part.
        QList<CToviXmlNode> properties;
        for (const toviTemplateFieldTag& field : partFields)
        {
            if (field.checked)
                properties.append(propertyOf(field));
        }
        for (int n = 1; n <= count; ++n)
        {
            CToviXmlNode part = root.InsertNode(root.NumNodes(), QStringLiteral("part"));
            part.SetValue(QStringLiteral("name"), PartName(type, n));
            for (const CToviXmlNode& property : properties)
                part.InsertNode(part.NumNodes(), property);
        }
        return document.GetXML();
    }
    catch (const CToviXmlException&)
    {
        // Any XML failure gives an empty result rather than a partial document.
        return QString();
    }
}

QString CToviTemplates::CreateFile(CToviModuleData& data, const QString& name,
                                   const QList<toviTemplateFieldTag>& headerFields,
                                   const QList<toviTemplateFieldTag>& partFields, int count,
                                   const QString& folder, QString& error)
{
    error.clear();
    if (name.isEmpty())
    {
        error = tr(kNameEmpty);
        return QString();
    }
    // The module's own type is used, so the document's type matches the module it is added to.
    const QString document = GenerateDocument(data.GetType(), name, headerFields, partFields, count);
    if (document.isEmpty())
    {
        error = tr(kNotGenerated);
        return QString();
    }
    QString id = data.AddItem(document, true, folder);
    // An empty id is the failure sign; the reason is the module's last error.
    if (id.isEmpty())
        error = data.GetLastError();
    return id;
}

QString CToviTemplates::CreateFromTemplate(CToviModuleData& data, const QString& templateId,
                                           const QString& name, const QString& folder, QString& error)
{
    error.clear();
    if (name.isEmpty())
    {
        error = tr(kNameEmpty);
        return QString();
    }
    CToviXmlDocument item = data.LoadItem(templateId);
    if (!item.IsValid())
    {
        error = data.GetLastError();
        return QString();
    }
    try
    {
        // Only the name changes; everything else in the template is kept as loaded.
        item.AsNode().SetValue(QStringLiteral("name"), name);
    }
    catch (const CToviXmlException& failure)
    {
        error = failure.Description();
        return QString();
    }
    QString id = data.AddItem(item.GetXML(), true, folder);
    if (id.isEmpty())
        error = data.GetLastError();
    return id;
}

QString CToviTemplates::ExpandVariables(const QString& text, const QString& login)
{
    // Text without any "$VAR_" is returned unchanged.
    if (!text.contains(QLatin1String("$VAR_")))
        return text;
    QString expanded = text;
    expanded.replace(QLatin1String("$VAR_LOGINNAME"), login);
    // Every occurrence of each placeholder is replaced; other "$VAR_" names stay as written.
    expanded.replace(QLatin1String("$VAR_DATENOW"), toviGetNowDateString(QStringLiteral("%d/%m/%Y")));
    return expanded;
}
