/*
 * Finds out where the Resource Center and the update check fetch from, builds their addresses,
 * vets the addresses a catalogue names, and turns a fetched update answer into the message to
 * show. Options come from an XML file chosen in this order: an explicit path, then a process-wide
 * override set by SetOptionsPath, then the installation's file. When no such file exists, the path
 * builder's defaults are used. The update path runs Evaluate, then LatestVersion, then
 * ParseVersion and CompareVersions, all pure functions of their arguments. Nothing here touches
 * the network: the fetch result and the received bytes are passed in. FetchError maps the same
 * fetch results to Resource Center texts.
 */
#include "CToviUpdateCheck.h"

#include "CToviPathBuilder.h"
#include "CToviXmlDocument.h"
#include "CToviXmlNode.h"
#include "toviMessageBox.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace
{
// The options file is a few hundred bytes; anything far larger is not ours.
constexpr qint64 kMaxOptionsSize = 1 << 20;

// Shared by every Read call made without a path; empty means the installation's file.
QString g_csOptionsPath;

const char* const kAskDownload =
    QT_TRANSLATE_NOOP("CToviUpdateCheck", "\nDo you want to go to Zelmora download center?");

QString withBaseSlash(QString url)
{
    url = url.trimmed();
    if (!url.isEmpty() && !url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url;
}
} // namespace

toviResCenterOptions toviResCenterOptions::Read(const QString& path)
{
    QString file = path.isEmpty() ? g_csOptionsPath : path;
    if (file.isEmpty())
        file = CToviPathBuilder::GetAppPath() + QStringLiteral("/toviopt.xml");
    QFile options(file);
    // Without a regular file, the defaults for the installation folder are parsed instead. Without
    // an installation path even that cannot be done, and all fields are empty.
    if (!QFileInfo(file).isFile())
        return CToviPathBuilder::GetAppPath().isEmpty()
                   ? toviResCenterOptions()
                   : Parse(CToviPathBuilder::GetOptionsDataDefault(CToviPathBuilder::GetAppPath()));
    // A file over 1 MiB (1 << 20 bytes), or one that cannot be opened, gives empty options and is
    // not read.
    if (options.size() > kMaxOptionsSize || !options.open(QIODevice::ReadOnly))
        return {};
    return Parse(options.readAll());
}

void toviResCenterOptions::SetOptionsPath(const QString& path)
{
    g_csOptionsPath = path;
}

toviResCenterOptions toviResCenterOptions::Parse(const QByteArray& xml)
{
    CToviXmlDocument document;
    if (!document.LoadXML(QString::fromUtf8(xml)))
        return {};
    // Only the first rescenter element under options is used.
    const CToviXmlNode node = document.AsNode().FindNode(QStringLiteral("//options/rescenter"));
    if (!node.IsValid())
        return {};
    return {withBaseSlash(node.GetValue(QStringLiteral("url"))),
            node.GetValue(QStringLiteral("lang")).trimmed()};
}

QUrl toviResCenterOptions::UpdatesUrl() const
{
    if (url.isEmpty())
        return {};
    return QUrl(url + QStringLiteral("soft/updates.xml"));
}

QUrl toviResCenterOptions::CatalogueUrl() const
{
    if (url.isEmpty() || lang.isEmpty())
        return {};
    // With lang "us" the result is the base followed by "soft/tovipe_us.xml".
    return QUrl(url + QStringLiteral("soft/tovipe_") + lang + QStringLiteral(".xml"));
}

bool toviResCenterAddress::IsWeb(const QUrl& url)
{
    // The scheme is compared in lower case, so HTTPS and Http also count.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool toviResCenterAddress::IsFetchable(const QUrl& url)
{
    return IsWeb(url) || (url.isValid() && url.isLocalFile());
}

bool toviResCenterAddress::IsInstallable(const QUrl& url, const QUrl& base)
{
    if (IsWeb(url))
        return true;
    if (!url.isValid() || !url.isLocalFile() || !base.isLocalFile())
        return false;
    const QString folder = QFileInfo(base.toLocalFile()).canonicalFilePath();
    const QFileInfo file(url.toLocalFile());
    const QString path = file.canonicalFilePath();
    // Both paths are canonical, so links and ".." are resolved before the comparison. A missing
    // file fails isFile and has an empty canonical path. The appended slash stops "/base/dirX"
    // from matching base "/base/dir".
    return !folder.isEmpty() && file.isFile() && path.startsWith(folder + QLatin1Char('/'));
}

QUrl toviResCenterAddress::Resolve(const QUrl& catalogue, const QString& link)
{
    return catalogue.resolved(QUrl(link.trimmed()));
}

QString CToviUpdateCheck::LatestVersion(const QByteArray& answer)
{
    // The marker test is a plain byte search that rejects an answer before any XML parsing.
    if (!answer.contains(Marker))
        return {};
    CToviXmlDocument document;
    if (!document.LoadXML(QString::fromUtf8(answer)))
        return {};
    const CToviXmlNode node = document.AsNode().FindNode(QStringLiteral("//updates/tovipe/version"));
    const QString version = node.IsValid() ? node.GetValue(QStringLiteral("string")).trimmed() : QString();
    int parts[3];
    // The text is returned as the server wrote it, but only after it has parsed as a version.
    return ParseVersion(version, parts) ? version : QString();
}

bool CToviUpdateCheck::ParseVersion(const QString& version, int parts[3])
{
    const QStringList fields = version.trimmed().split(QLatin1Char('.'));
    if (version.trimmed().isEmpty())
        return false;
    for (int i = 0; i < 3; ++i)
    {
        // A part beyond the given fields stays 0. When a later field fails, parts is left partly
        // written.
        parts[i] = 0;
        if (i >= fields.size())
            continue;
        bool ok = false;
        // Digits only: no signs, spaces or other bases.
        const QString& field = fields[i];
        // At most nine digits keeps toInt within int range, since 999999999 is below 2^31 - 1.
        if (field.isEmpty() || field.size() > 9 ||
            std::any_of(field.begin(), field.end(), [](QChar c) { return c < u'0' || c > u'9'; }))
            return false;
        parts[i] = field.toInt(&ok);
        if (!ok)
            return false;
    }
    return true;
}

int CToviUpdateCheck::CompareVersions(const QString& a, const QString& b)
{
    int left[3], right[3];
    // A failed parse on either side gives 0, the same result as equal versions.
    if (!ParseVersion(a, left) || !ParseVersion(b, right))
        return 0;
    for (int i = 0; i < 3; ++i)
        if (left[i] != right[i])
            return left[i] < right[i] ? -1 : 1;
    return 0;
}

CToviUpdateCheck::Outcome CToviUpdateCheck::Evaluate(FetchResult fetch, const QByteArray& answer,
                                                     const QString& running)
{
    // Every failure message ends with the download question and sets offerDownload.
    const auto failure = [](const QString& what) {
        return Outcome{what + tr(kAskDownload), MB_YESNO | MB_ICONWARNING | MB_PLAINTEXT, true};
    };
    switch (fetch)
    {
    case FetchNoConnection:
        return failure(tr("Error - The program cannot connect to server."));
    case FetchNotSent:
        return failure(tr("Error - The program cannot send request."));
    case FetchNoData:
        return failure(tr("Error - The program cannot download data."));
    case FetchOk:
        break;
    }
    // A fetch reported as successful that brings only whitespace is treated as no data.
    if (answer.trimmed().isEmpty())
        return failure(tr("Error - The program cannot download data."));
    const QString latest = LatestVersion(answer);
    if (latest.isEmpty())
        return failure(tr("Error - The program cannot find data."));
    // Equal or older means no update. A running version that does not parse compares as equal, so
    // it also gets this message.
    if (CompareVersions(latest, running) <= 0)
        return {tr("There is no update available for Toviplan %1 at this time.").arg(ProductLabel()),
                MB_OK | MB_ICONWARNING | MB_PLAINTEXT, false};
    // The version as numbers, never the server's own text.
    int parts[3];
    // The text is rebuilt from the numbers, so a server version "2.05" is shown as 2.5.0.
    ParseVersion(latest, parts);
    const QString shown = QStringLiteral("%1.%2.%3").arg(parts[0]).arg(parts[1]).arg(parts[2]);
    return {tr("Toviplan %1 %2 is available.\nThis version may contain important improvements and "
               "stability fixes.\nTo take advantage of these improvements, users are strongly "
               "recommended to upgrade.\n\nDo you want to go to Zelmora download center to get the "
               "new version?")
                .arg(ProductLabel(), shown),
            MB_YESNO | MB_ICONWARNING | MB_PLAINTEXT, true};
}

QString toviResCenterText::Wrap(const QString& text)
{
    // Both the translated title and the text are HTML-escaped before insertion.
    return QStringLiteral("<div class=\"title\">%1</div><div class=\"section\"></div>"
                          "<div class=\"property\">%2</div>")
        .arg(CToviUpdateCheck::tr("Resource Center").toHtmlEscaped(), text.toHtmlEscaped());
}

QString toviResCenterText::FetchError(CToviUpdateCheck::FetchResult result, const QByteArray& data)
{
    // The three network failures map to texts that ask the user to check the connection.
    switch (result)
    {
    case CToviUpdateCheck::FetchNoConnection:
        return CToviUpdateCheck::tr("Error - Cannot connect to server, check your internet connection.");
    case CToviUpdateCheck::FetchNotSent:
        return CToviUpdateCheck::tr("Error - Cannot send request, check your internet connection.");
    case CToviUpdateCheck::FetchNoData:
        return CToviUpdateCheck::tr("Error - Cannot download data, check your internet connection.");
    case CToviUpdateCheck::FetchOk:
        break;
    }
    if (data.trimmed().isEmpty())
        return CToviUpdateCheck::tr("Error - Cannot download data, check your internet connection.");
    CToviXmlDocument document;
    if (!document.LoadXML(QString::fromUtf8(data)) || !document.AsNode().IsValid())
        return CToviUpdateCheck::tr("Error - The data downloaded is not a valid XML document.");
    // An empty string is the success value callers test for.
    return QString();
}
