// The update check and the Resource Center without windows: the options
// file read (never written), the addresses the program may follow, the
// server's answer and the version compare, and the shipped catalogue and
// templates on the installation's real schema and style sheet.

#include "CToviPathBuilder.h"
#include "CToviUpdateCheck.h"
#include "CToviXmlDocument.h"
#include "CToviXmlNode.h"
#include "CToviXmlNodeList.h"
#include "CToviXmlProc.h"
#include "toviMessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
using Fetch = CToviUpdateCheck::FetchResult;

QByteArray answer(const char* version, bool marker = true)
{
    // The version is pasted into the attribute without escaping, so a case can put raw markup
    // there. "<b>2</b>" makes the document malformed, while "&lt;img...&gt;" parses to a value
    // that holds markup; the table expects both to be refused.
    return QByteArray("<?xml version=\"1.0\"?>") + (marker ? "<!-- __TOVIUPDATES__ -->" : "") +
           "<updates><tovipe><version string=\"" + version + "\"/></tovipe></updates>";
}

// Succeeds only when the file opened and every byte went in. WriteOnly truncates a file already
// there, and the QFile closes it when it goes out of scope.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

TEST(UpdateCheck, VersionsCompareAsNumbers)
{
    struct Case
    {
        const char* a;
        const char* b;
        int expected;
    };
    // A malformed side gives 0 rather than an order: a letter, an empty part, a sign, a trailing
    // blank or an empty string. Leading zeros ("01") are ignored.
    const Case cases[] = {
        {"1.0.0", "1.0.0", 0},     {"1.0.10", "1.0.9", 1}, {"1.10.0", "1.9.9", 1}, {"2.0", "1.99.99", 1},
        {"1.0", "1.0.0.7", 0},     {"0.9.9", "1.0.0", -1}, {"1.0.0", "1.0.1", -1}, {"01.0.0", "1.0.0", 0},
        {"1.0.0.9", "1.0.0.1", 0}, {"1.a.0", "1.0.0", 0},  {"", "1.0.0", 0},       {"-1.0.0", "1.0.0", 0},
        {"1.0.0 ", "1.0.0", 0},    {"1..0", "1.0.0", 0},
    };
    // The streamed pair names the failing row, since the loop runs every case even after one
    // fails.
    for (const Case& c : cases)
        EXPECT_EQ(CToviUpdateCheck::CompareVersions(QLatin1String(c.a), QLatin1String(c.b)), c.expected)
            << c.a << " vs " << c.b;
}

// Every answer leads to one message: only a newer version is offered, and
// nothing the server wrote is shown but the version's numbers.
TEST(UpdateCheck, AnswersGiveTheirMessages)
{
    const QString noUpdate =
        QStringLiteral("There is no update available for Toviplan Desktop at this time.");
    const QString cannotFind = QStringLiteral(
        "Error - The program cannot find data.\nDo you want to go to Zelmora download center?");
    struct Case
    {
        const char* name;
        Fetch fetch;
        QByteArray body;
        // Messages that offer a download run over several lines, so a case gives only the leading
        // lines it checks.
        QString text; // the message, or its first line
        bool offer;
    };
    const Case cases[] = {
        {"newer", Fetch::FetchOk, answer("1.2.0"), QStringLiteral("Toviplan Desktop 1.2.0 is available."),
         true},
        {"newer build", Fetch::FetchOk, answer("1.0.1"),
         QStringLiteral("Toviplan Desktop 1.0.1 is available."), true},
        {"equal", Fetch::FetchOk, answer("1.0.0"), noUpdate, false},
        {"equal, more parts", Fetch::FetchOk, answer("1.0.0.99"), noUpdate, false},
        {"older", Fetch::FetchOk, answer("0.9.12"), noUpdate, false},
        {"no marker", Fetch::FetchOk, answer("9.0.0", false), cannotFind, true},
        {"not XML", Fetch::FetchOk, "__TOVIUPDATES__ <html><b>Sale!</b>", cannotFind, true},
        {"no version", Fetch::FetchOk, "<!--__TOVIUPDATES__--><updates/>", cannotFind, true},
        {"version not a number", Fetch::FetchOk, answer("<b>2</b>"), cannotFind, true},
        {"rich text version", Fetch::FetchOk, answer("2.0.0&lt;img src=x&gt;"), cannotFind, true},
        {"empty", Fetch::FetchOk, "  \n", QStringLiteral("Error - The program cannot download data."), true},
        {"no address",
         Fetch::FetchNoConnection,
         {},
         QStringLiteral("Error - The program cannot connect to server."),
         true},
        {"not sent",
         Fetch::FetchNotSent,
         {},
         QStringLiteral("Error - The program cannot send request."),
         true},
        {"no data",
         Fetch::FetchNoData,
         {},
         QStringLiteral("Error - The program cannot download data."),
         true},
    };
    for (const Case& c : cases)
    {
        // Evaluate needs no network: the fetch status and the body stand for what the server
        // returned.
        const CToviUpdateCheck::Outcome outcome =
            CToviUpdateCheck::Evaluate(c.fetch, c.body, QStringLiteral("1.0.0.1"));
        EXPECT_EQ(outcome.text.section(QLatin1Char('\n'), 0, c.text.count(QLatin1Char('\n'))), c.text)
            << c.name;
        EXPECT_EQ(outcome.offerDownload, c.offer) << c.name;
        // Yes/No goes with an offer and OK without one. The warning icon and the plain-text flag
        // are expected in every case.
        EXPECT_EQ(outcome.type, (c.offer ? MB_YESNO : MB_OK) | MB_ICONWARNING | MB_PLAINTEXT) << c.name;
    }
    // The offer's closing question is checked once here, because the table compares only leading
    // lines.
    EXPECT_TRUE(CToviUpdateCheck::Evaluate(Fetch::FetchOk, answer("1.2.0"), QStringLiteral("1.0.0"))
                    .text.endsWith(QStringLiteral("get the new version?")));
}

TEST(ResCenterOptions, AddressesFromTheOptionsFile)
{
    struct Case
    {
        const char* xml;
        const char* updates;
        const char* catalogue;
    };
    const Case cases[] = {
        {"<options><rescenter url=\"http://h.test/rc\" lang=\"us\"/></options>",
         "http://h.test/rc/soft/updates.xml", "http://h.test/rc/soft/tovipe_us.xml"},
        {"<options><rescenter url=\"https://h.test/\" lang=\"fr\"/></options>",
         "https://h.test/soft/updates.xml", "https://h.test/soft/tovipe_fr.xml"},
        // Without a language there is no catalogue, but updates are checked.
        {"<options><rescenter url=\"http://h.test/\"/></options>", "http://h.test/soft/updates.xml", ""},
        {"<options><rescenter lang=\"us\"/></options>", "", ""},
        {"<options/>", "", ""},
        {"not xml", "", ""},
    };
    for (const Case& c : cases)
    {
        const toviResCenterOptions options = toviResCenterOptions::Parse(c.xml);
        EXPECT_EQ(options.UpdatesUrl().toString(), QLatin1String(c.updates)) << c.xml;
        EXPECT_EQ(options.CatalogueUrl().toString(), QLatin1String(c.catalogue)) << c.xml;
    }
}

// The installation's own file when there is one; without it the defaults,
// and nothing is written into the installation.
TEST(ResCenterOptions, MissingFileReadsTheDefaultsWithoutWritingIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString missing = folder.filePath(QStringLiteral("toviopt.xml"));
    // A path that does not exist falls back to the defaults and stays absent. The default url is
    // the rescenter folder under the application path, as a file URL, with language "us".
    const toviResCenterOptions options = toviResCenterOptions::Read(missing);
    EXPECT_FALSE(QFileInfo::exists(missing));
    const QUrl local = QUrl::fromLocalFile(CToviPathBuilder::GetAppPath() + QStringLiteral("/rescenter/"));
    EXPECT_EQ(options.url, local.toString());
    EXPECT_EQ(options.lang, QStringLiteral("us"));

    ASSERT_TRUE(writeFile(missing, "<options><rescenter url=\"http://127.0.0.1:1\" lang=\"de\"/></options>"));
    // SetOptionsPath points the parameterless Read at the file just written. The "de" language and
    // loopback url show the redirect took effect.
    toviResCenterOptions::SetOptionsPath(missing);
    EXPECT_EQ(toviResCenterOptions::Read().CatalogueUrl().toString(),
              QStringLiteral("http://127.0.0.1:1/soft/tovipe_de.xml"));
    // An empty path restores the default lookup, so later tests do not read this file, which
    // QTemporaryDir deletes with its folder.
    toviResCenterOptions::SetOptionsPath(QString());
}

TEST(ResCenterAddress, OnlyWebAddressesAndFilesUnderTheBase)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The layout: base/soft/templates/a.xml lies inside the base, secret.xml one level above it,
    // and soft/link.xml is a link to secret.xml.
    const QString base = folder.filePath(QStringLiteral("rc"));
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/soft/templates")));
    ASSERT_TRUE(writeFile(base + QStringLiteral("/soft/templates/a.xml"), "<item/>"));
    ASSERT_TRUE(writeFile(folder.filePath(QStringLiteral("secret.xml")), "<item/>"));
    ASSERT_TRUE(
        QFile::link(folder.filePath(QStringLiteral("secret.xml")), base + QStringLiteral("/soft/link.xml")));
    const QUrl baseUrl = QUrl::fromLocalFile(base + QStringLiteral("/"));
    // Relative links resolve against the catalogue's folder base/soft/. "templates/a.xml" lands
    // inside the base, while "../../secret.xml" climbs out of soft and rc to folder/secret.xml.
    const QUrl catalogue = baseUrl.resolved(QUrl(QStringLiteral("soft/tovipe_us.xml")));

    struct Case
    {
        const char* link;
        bool install;
    };
    // Web links are installable whatever the case of the scheme, but they need a host. Local files
    // must exist and stay under the base even after the link is followed. Every other scheme is
    // refused.
    const Case cases[] = {
        {"templates/a.xml", true},        {"http://h.test/t.xml", true},
        {"HTTPS://h.test/t.xml", true},   {"templates/missing.xml", false},
        {"../../secret.xml", false},      {"link.xml", false}, // a link leading out of the folder
        {"javascript:alert(1)", false},   {"ftp://h.test/t.xml", false},
        {"data:text/xml,<item/>", false}, {"qrc:/res/HOME.HTM", false},
        {"http:///nohost", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toviResCenterAddress::IsInstallable(
                      toviResCenterAddress::Resolve(catalogue, QLatin1String(c.link)), baseUrl),
                  c.install)
            << c.link;
    // Absolute files outside the base, even under a web base.
    EXPECT_FALSE(toviResCenterAddress::IsInstallable(
        QUrl::fromLocalFile(folder.filePath(QStringLiteral("secret.xml"))), baseUrl));
    // A file under the base folder is still refused when the base given is a web address.
    EXPECT_FALSE(toviResCenterAddress::IsInstallable(
        QUrl::fromLocalFile(base + QStringLiteral("/soft/templates/a.xml")),
        QUrl(QStringLiteral("http://h.test/"))));
    // Only http and https with a host count as web. File, javascript, ftp, mailto and the empty
    // URL do not.
    for (const char* web : {"http://h.test/", "https://h.test/x?y=1"})
        EXPECT_TRUE(toviResCenterAddress::IsWeb(QUrl(QLatin1String(web)))) << web;
    for (const char* other :
         {"file:///etc/passwd", "javascript:alert(1)", "ftp://h.test/", "mailto:a@b.test", ""})
        EXPECT_FALSE(toviResCenterAddress::IsWeb(QUrl(QLatin1String(other)))) << other;
}

// The shipped update answer, catalogue and templates: the answer names a
// version, the catalogue turns into the page with its links, and each
// template is a valid item of the type the catalogue installs it as.
TEST(ResCenterShipped, CatalogueAndTemplatesOfTheInstallation)
{
    // These read the installation's own files beside the application, so the test fails if the
    // rescenter folder was not installed with it.
    const QString soft = CToviPathBuilder::GetAppPath() + QStringLiteral("/rescenter/soft/");
    QFile updates(soft + QStringLiteral("updates.xml"));
    ASSERT_TRUE(updates.open(QIODevice::ReadOnly));
    EXPECT_FALSE(CToviUpdateCheck::LatestVersion(updates.readAll()).isEmpty());

    QFile catalogueFile(soft + QStringLiteral("tovipe_us.xml"));
    ASSERT_TRUE(catalogueFile.open(QIODevice::ReadOnly));
    const QString catalogue = QString::fromUtf8(catalogueFile.readAll());
    QString html;
    // The transformation must succeed before its HTML can be searched. The ASSERT stops the test
    // here and prints the processor's description.
    const toviXmlResultTag done =
        CToviXmlProc::GetXmlTransformation(catalogue, html, toviStyleSheet::ResourceCenter);
    ASSERT_EQ(done.error, toviSuccess) << done.description.toStdString();

    CToviXmlDocument document;
    ASSERT_TRUE(document.LoadXML(catalogue));
    // "//template" finds templates at any depth, inside sections or not. Four is the fewest the
    // shipped catalogue is expected to hold.
    const CToviXmlNodeList templates = document.AsNode().FindNodes(QStringLiteral("//template"));
    ASSERT_GE(templates.Count(), 4);
    for (int i = 0; i < templates.Count(); ++i)
    {
        const CToviXmlNode entry = templates.Node(i);
        const QString href = entry.GetValue(QStringLiteral("href"));
        const QString type = entry.GetValue(QStringLiteral("type"));
        // The command prefix follows the catalogue's type: "diet" uses app:installd::, and any
        // other type uses app:installw::. So a workout at "templates/x.xml" must appear as
        // href="app:installw::templates/x.xml".
        const QString command = (type == QLatin1String("diet") ? QStringLiteral("app:installd::")
                                                               : QStringLiteral("app:installw::")) +
                                href;
        EXPECT_TRUE(html.contains(QStringLiteral("href=\"%1\"").arg(command))) << href.toStdString();

        CToviXmlDocument item;
        // Template hrefs are relative to the soft folder, so this reads the same file the command
        // installs.
        ASSERT_TRUE(item.Load(soft + href)) << href.toStdString();
        // Each template must pass item.xsd, carry on its root the type the catalogue claims, and
        // be marked read-only with "1".
        const toviXmlResultTag valid =
            CToviXmlProc::GetDocValidation(item.Interface(), QStringLiteral("item.xsd"));
        EXPECT_EQ(valid.error, toviSuccess) << href.toStdString() << valid.description.toStdString();
        EXPECT_EQ(item.AsNode().GetValue(QStringLiteral("type")), type) << href.toStdString();
        EXPECT_EQ(item.AsNode().GetValue(QStringLiteral("readonly")), QStringLiteral("1"))
            << href.toStdString();
        // Names are matched after HTML escaping, since the page shows them as text.
        EXPECT_TRUE(html.contains(entry.GetValue(QStringLiteral("name")).toHtmlEscaped()));
    }
}

// Whatever a catalogue's texts hold reaches the page as text, and its
// addresses only as arguments of app: commands.
TEST(ResCenterShipped, CatalogueTextIsEscaped)
{
    // Markup appears here only as escaped text, plus one real script element at the end. The
    // template's href carries quotes that would end the attribute early.
    const QString catalogue = QStringLiteral(
        "<catalogue title=\"&lt;script&gt;alert(1)&lt;/script&gt;\"><intro>&lt;img src=x "
        "onerror=y&gt;</intro>"
        "<section name=\"&lt;b&gt;S&lt;/b&gt;\"><template type=\"workout\" href=\"a&quot;onclick=&quot;x\" "
        "name=\"&lt;i&gt;N&lt;/i&gt;\" author=\"A &amp; "
        "B\"><description>&lt;iframe&gt;</description></template>"
        "<link href=\"javascript:alert(1)\" name=\"L\"><description>d</description></link></section>"
        "<script>alert(2)</script></catalogue>");
    QString html;
    ASSERT_EQ(CToviXmlProc::GetXmlTransformation(catalogue, html, toviStyleSheet::ResourceCenter).error,
              toviSuccess);
    // No markup may come through raw. The real script's body is dropped entirely, and the href's
    // quotes cannot split the attribute.
    for (const char* raw : {"<script", "<img", "<b>S", "<i>N", "<iframe", "alert(2)", "\"a\"onclick"})
        EXPECT_FALSE(html.contains(QLatin1String(raw))) << raw;
    // A javascript: link reaches the page only as the argument of an app:download:: command.
    for (const char* escaped : {"&lt;script&gt;", "&lt;img src=x onerror=y&gt;", "&lt;i&gt;N&lt;/i&gt;",
                                "A &amp; B", "href=\"app:download::javascript:alert(1)\""})
        EXPECT_TRUE(html.contains(QLatin1String(escaped))) << escaped;

    // Wrap escapes its text and places it in a fixed frame: the "Resource Center" title, an empty
    // section, and the text as a property.
    EXPECT_EQ(toviResCenterText::Wrap(QStringLiteral("<b>x</b> & y")),
              QStringLiteral("<div class=\"title\">Resource Center</div><div class=\"section\"></div>"
                             "<div class=\"property\">&lt;b&gt;x&lt;/b&gt; &amp; y</div>"));
}
