// Any bytes as what the Resource Center's server answers: read as the update
// check reads its answer (the latest version, the message to show), and as
// the catalogue: checked as a fetch checks it, turned into the Resource
// Center's page with the shipped style sheet, and every template and link it
// names resolved against a local Resource Center and checked as an install
// checks it. Nothing outside the Resource Center's folder is ever installable.
#include "CToviUpdateCheck.h"
#include "CToviXmlDocument.h"
#include "CToviXmlNodeList.h"
#include "CToviXmlProc.h"
#include "toviFuzzXml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cstdint>
#include <cstdlib>

namespace
{
constexpr toviStyleSheet kCatalogueSheet = toviStyleSheet::ResourceCenter;

QString g_csBaseFolder; // canonical, the local Resource Center
QUrl g_BaseUrl;
QUrl g_CatalogueUrl;

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

void checkLink(const QString& link)
{
    toviFuzzCheckText(link);
    const QUrl address = toviResCenterAddress::Resolve(g_CatalogueUrl, link);
    if (!toviResCenterAddress::IsInstallable(address, g_BaseUrl) || toviResCenterAddress::IsWeb(address))
        return;
    const QString path = QFileInfo(address.toLocalFile()).canonicalFilePath();
    if (!address.isLocalFile() || !path.startsWith(g_csBaseFolder + QLatin1Char('/')) ||
        !QFileInfo(path).isFile())
        std::abort();
    if (!toviResCenterAddress::IsFetchable(address))
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    toviFuzzSetUp();
    // A local Resource Center with one template, and files beside it that
    // no catalogue may reach.
    const QString root = toviFuzzRoot() + QStringLiteral("/home");
    writeFile(root + QStringLiteral("/rescenter/soft/templates/day.xml"), "<item/>");
    writeFile(root + QStringLiteral("/rescenter-other/soft/templates/day.xml"), "<item/>");
    writeFile(root + QStringLiteral("/secret.txt"), kSecretMarker);
    g_csBaseFolder = QFileInfo(root + QStringLiteral("/rescenter")).canonicalFilePath();
    const toviResCenterOptions options{QUrl::fromLocalFile(root + QStringLiteral("/rescenter/")).toString(),
                                       QStringLiteral("us")};
    g_BaseUrl = QUrl(options.url);
    g_CatalogueUrl = options.CatalogueUrl();
    if (g_csBaseFolder.isEmpty() || !g_CatalogueUrl.isValid())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray answer(reinterpret_cast<const char*>(data), qsizetype(size));

    // The update check.
    const QString latest = CToviUpdateCheck::LatestVersion(answer);
    toviFuzzCheckText(latest);
    int parts[3];
    if (!latest.isEmpty() && !CToviUpdateCheck::ParseVersion(latest, parts))
        std::abort();
    const CToviUpdateCheck::Outcome outcome =
        CToviUpdateCheck::Evaluate(CToviUpdateCheck::FetchOk, answer, QStringLiteral("2.5.10"));
    if (outcome.text.isEmpty())
        std::abort();
    toviFuzzCheckText(outcome.text);

    // The catalogue.
    if (!toviResCenterText::FetchError(CToviUpdateCheck::FetchOk, answer).isEmpty())
        return 0;
    QString html;
    if (CToviXmlProc::GetXmlTransformation(QString::fromUtf8(answer), html, kCatalogueSheet).error ==
        toviSuccess)
        toviFuzzCheckText(html);
    CToviXmlDocument catalogue;
    if (!catalogue.LoadXML(QString::fromUtf8(answer)))
        return 0;
    const CToviXmlNodeList links = catalogue.AsNode().FindNodes(QStringLiteral("//template | //link"));
    for (int i = 0; i < links.Count(); ++i)
        checkLink(links.Node(i).GetValue(QStringLiteral("href")));
    return 0;
}
