// Exports as HTML pages, XML files and transfer files: the page made by the
// print style sheet of the kind, UTF-8 with its charset in the head; the XML
// of a workout file as its processed form, written in windows-1252 by the
// XML layer and read back equal by libxml2 whatever the characters; transfer
// files that read back; and failed writes that say so and change nothing.

#include "CToviExporter.h"
#include "CToviItemDocument.h"
#include "CToviPropModel.h"
#include "CToviTransferFile.h"
#include "CToviXmlDocument.h"
#include "toviQStringPrint.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

namespace
{
// Outside windows-1252 ("ł"), inside it but not Latin-1 ("€"), Latin-1 ("é"),
// and the end of a CDATA section.
const QString kName = QStringLiteral("Plan é € ł ]]> & <b>");
const QString kNote = QStringLiteral("Note é € ł ]]> end");

// A workout file as the builder hands it over: read into the model and
// written again, with its processed copy.
QString builderXml(const QString& note)
{
    const QString stored =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>"
            "<item id=\"00002af9\" type=\"workout\" name=\"Stored name\" readonly=\"0\">"
            "<header name=\"General\"><property name=\"Notes\" readonly=\"0\" control=\"default\">"
            "%1</property></header>"
            "<part name=\"Workout A\"><set name=\"Squat\">"
            "<property name=\"$SET_LABELS\" readonly=\"0\" "
            "control=\"gridheader\"><![CDATA[Reps|]]></property>"
            "<property name=\"$SET_NUM_1\" readonly=\"0\" control=\"grid\"><![CDATA[5|]]></property>"
            "</set></part></item>")
            .arg(note.toHtmlEscaped());
    CToviPropModel model;
    CToviItemDocument item(model);
    item.ResetDisplayTable();
    EXPECT_TRUE(item.ReadXML(stored));
    return item.GetXML();
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

struct XmlDocFree
{
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDoc = std::unique_ptr<xmlDoc, XmlDocFree>;

// The file's bytes as libxml2 itself reads them, in the encoding they declare.
XmlDoc parse(const QByteArray& bytes)
{
    return XmlDoc(xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, XML_PARSE_NONET));
}

QString text(const xmlChar* chars)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(chars));
}

QString attribute(const xmlNode* node, const char* name)
{
    xmlChar* value = xmlGetProp(node, BAD_CAST name);
    const QString result = text(value);
    xmlFree(value);
    return result;
}

const xmlNode* firstElement(const xmlNode* parent, const char* name)
{
    for (const xmlNode* child = parent ? parent->children : nullptr; child; child = child->next)
    {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrcmp(child->name, BAD_CAST name) == 0)
            return child;
        if (const xmlNode* below = firstElement(child, name))
            return below;
    }
    return nullptr;
}

QString export_(toviExportKind kind, toviExportFormat format, const QString& description, const QString& xml,
                const QString& path, const QString& itemType = QStringLiteral("workout"))
{
    QString content, error;
    if (!CToviExporter::Prepare(kind, format, description, xml, content, error))
        return QStringLiteral("not prepared: ") + error;
    if (!CToviExporter::Write(format, path, content, itemType, error))
        return error;
    return QString();
}

// A fresh folder to export into.
class Export : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The bytes of the workout file exported in format under kName.
    QByteArray ExportedFile(toviExportFormat format, const QString& fileName)
    {
        const QString path = dir.filePath(fileName);
        EXPECT_EQ(export_(toviExportKind::Item, format, kName, builderXml(kNote), path), QString());
        return readBytes(path);
    }

    QTemporaryDir dir;
};
} // namespace

TEST(ExportFormats, TransferFilesOnlyForWorkoutAndDietFiles)
{
    const struct
    {
        toviExportKind kind;
        const char* type;
        bool offered;
    } cases[] = {{toviExportKind::Item, "workout", true},    {toviExportKind::Item, "diet", true},
                 {toviExportKind::Item, "other", false},     {toviExportKind::Report, "workout", false},
                 {toviExportKind::BodyStats, "diet", false}, {toviExportKind::ExerciseStats, "", false}};
    for (const auto& c : cases)
        EXPECT_EQ(CToviExporter::OffersTvp(c.kind, QLatin1String(c.type)), c.offered)
            << int(c.kind) << c.type;
}

TEST_F(Export, HtmlIsTheTransformedPageInUtf8WithItsCharset)
{
    const QByteArray bytes = ExportedFile(toviExportFormat::Html, QStringLiteral("plan.htm"));
    const QString page = QString::fromUtf8(bytes);
    // UTF-8 bytes, declared before anything else of the head.
    EXPECT_TRUE(bytes.contains(kNote.left(12).toUtf8())) << bytes.constData();
    EXPECT_EQ(page.toUtf8(), bytes);
    const qsizetype charset = page.indexOf(QLatin1String("<meta charset=\"utf-8\">"));
    const qsizetype head = page.indexOf(QLatin1String("<HEAD>"));
    ASSERT_GE(head, 0);
    EXPECT_GT(charset, head);
    EXPECT_LT(charset, page.indexOf(QLatin1String("</HEAD>")));
    // The print page's rules, then the body the print style sheet made of the
    // processed form, under the description as its title.
    EXPECT_TRUE(page.contains(QLatin1String("font-family: Tahoma"))) << page;
    const QString escapedName = QStringLiteral("Plan é € ł ]]&gt; &amp; &lt;b&gt;");
    EXPECT_TRUE(page.contains(QStringLiteral("<title>") + escapedName + QStringLiteral("</title>"))) << page;
    EXPECT_TRUE(
        page.contains(QStringLiteral("<div class=\"title\">") + escapedName + QStringLiteral("</div>")))
        << page;
    EXPECT_TRUE(page.contains(QLatin1String("<div class=\"section\">Workout A</div>"))) << page;
    EXPECT_TRUE(page.contains(QLatin1String("<th>Reps</th>"))) << page;
    EXPECT_FALSE(page.contains(QLatin1String("<b>"))) << page;
    EXPECT_TRUE(page.endsWith(QLatin1String("</BODY></HTML>\n")));

    // A page that cannot be made says why, and nothing is written.
    QString content = QStringLiteral("unchanged"), error;
    EXPECT_FALSE(CToviExporter::Prepare(toviExportKind::Report, toviExportFormat::Html, kName,
                                        QStringLiteral("<report>"), content, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(content, QStringLiteral("unchanged"));
}

TEST_F(Export, XmlIsTheProcessedFormInWindows1252ReadBackEqual)
{
    const QByteArray bytes = ExportedFile(toviExportFormat::Xml, QStringLiteral("plan.xml"));
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\"")) << bytes.constData();
    // "é" and "€" as windows-1252 bytes, "ł" as a character reference, never
    // UTF-8 bytes under the windows-1252 declaration.
    EXPECT_FALSE(bytes.contains(QStringLiteral("ł").toUtf8()));
    EXPECT_FALSE(bytes.contains(QStringLiteral("é").toUtf8()));
    EXPECT_TRUE(bytes.contains("&#322;")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("\xe9 \x80")) << bytes.constData();

    const XmlDoc doc = parse(bytes);
    ASSERT_NE(doc, nullptr);
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(text(root->name), QStringLiteral("item"));
    EXPECT_EQ(attribute(root, "name"), kName);
    // The processed form: no processed copy of its own, the value as shown.
    EXPECT_EQ(firstElement(root, "meta"), nullptr);
    const xmlNode* notes = firstElement(root, "property");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(attribute(notes, "name"), QStringLiteral("Notes"));
    xmlChar* value = xmlNodeGetContent(notes);
    EXPECT_EQ(text(value), kNote);
    xmlFree(value);

    // Other kinds write their XML as it is.
    const QString report = QStringLiteral("<report title=\"%1\"><![CDATA[%2]]]]><![CDATA[>]]></report>")
                               .arg(kName.toHtmlEscaped(), QStringLiteral("ł €"));
    const QString reportPath = dir.filePath("report.xml");
    ASSERT_EQ(
        export_(toviExportKind::Report, toviExportFormat::Xml, QStringLiteral("Report"), report, reportPath),
        QString());
    const XmlDoc reportDoc = parse(readBytes(reportPath));
    ASSERT_NE(reportDoc, nullptr);
    const xmlNode* reportRoot = xmlDocGetRootElement(reportDoc.get());
    EXPECT_EQ(attribute(reportRoot, "title"), kName);
    value = xmlNodeGetContent(reportRoot);
    EXPECT_EQ(text(value), QStringLiteral("ł €]]>"));
    xmlFree(value);
}

TEST_F(Export, TransferFileReadsBackForItsModule)
{
    const QString xml = builderXml(kNote);
    for (const auto& [type, module] : {std::pair{QStringLiteral("workout"), toviModuleWorkout},
                                       std::pair{QStringLiteral("diet"), toviModuleDiet}})
    {
        const QString path = dir.filePath(type + QStringLiteral(".tvp"));
        ASSERT_EQ(export_(toviExportKind::Item, toviExportFormat::Tvp, kName, xml, path, type), QString());
        QString read, error;
        ASSERT_TRUE(CToviTransferFile::Read(path, module, read, error)) << error;
        // The document itself, unprocessed, with its own name.
        CToviXmlDocument expected, actual;
        ASSERT_TRUE(expected.LoadXML(xml));
        ASSERT_TRUE(actual.LoadXML(read));
        EXPECT_EQ(actual.GetXML(), expected.GetXML());
    }
}

TEST_F(Export, FailedWriteIsReportedAndChangesNothing)
{
    const QString xml = builderXml(kNote);
    for (toviExportFormat format : {toviExportFormat::Html, toviExportFormat::Xml, toviExportFormat::Tvp})
    {
        const QString suffix = CToviExporter::Suffix(format);
        // A folder where the file should be, with a file in it.
        const QString taken = dir.filePath(QStringLiteral("taken") + suffix);
        ASSERT_TRUE(QDir().mkpath(taken));
        QFile keep(taken + QStringLiteral("/keep.txt"));
        ASSERT_TRUE(keep.open(QIODevice::WriteOnly) && keep.write("kept") == 4);
        keep.close();
        const QString error = export_(toviExportKind::Item, format, kName, xml, taken);
        EXPECT_TRUE(error.startsWith(QLatin1String("The file could not be written."))) << suffix << error;
        EXPECT_TRUE(QFileInfo(taken).isDir()) << suffix;
        EXPECT_EQ(readBytes(taken + QStringLiteral("/keep.txt")), QByteArray("kept")) << suffix;
        // A folder that does not exist.
        const QString missing = dir.filePath(QStringLiteral("missing/out") + suffix);
        EXPECT_TRUE(export_(toviExportKind::Item, format, kName, xml, missing)
                        .startsWith(QLatin1String("The file could not be written.")))
            << suffix;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("missing")));

    // XML that cannot be written as windows-1252 leaves an existing file as it was.
    const QString target = dir.filePath("old.xml");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    QString error;
    EXPECT_FALSE(CToviExporter::Write(toviExportFormat::Xml, target,
                                      QStringLiteral("<report><!-- ł --></report>"), QString(), error));
    EXPECT_TRUE(error.startsWith(QLatin1String("The file could not be written.\n\n"))) << error;
    EXPECT_FALSE(
        CToviExporter::Write(toviExportFormat::Xml, target, QStringLiteral("<report>"), QString(), error));
    EXPECT_EQ(readBytes(target), QByteArray("old"));
    // Only what the test made is left: no temporary files.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.xml"});
}
