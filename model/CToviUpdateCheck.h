#pragma once

#include "toviModelGlobal.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QUrl>

// Where the update check and the Resource Center fetch from: the "rescenter"
// element of the installation's "toviopt.xml". The file is only read; an
// installation without it (read-only, or not set up yet) uses the defaults
// the path builder would write, held in memory.
struct TOVIMODEL_EXPORT toviResCenterOptions
{
    QString url;  // the base address, always ending in "/" when not empty
    QString lang; // the catalogue's language ("us")

    // Reads the options file at path (empty: the installation's, or the one
    // SetOptionsPath named).
    static toviResCenterOptions Read(const QString& path = QString());
    // The options file read instead of the installation's; empty: the
    // installation's again. Tests point the program at their own server.
    static void SetOptionsPath(const QString& path);
    // The options of the document text; empty fields when it holds no
    // "rescenter" element or is not XML.
    static toviResCenterOptions Parse(const QByteArray& xml);

    // base + "soft/updates.xml"; invalid when there is no base address.
    QUrl UpdatesUrl() const;
    // base + "soft/tovipe_" + lang + ".xml"; invalid when either is missing.
    QUrl CatalogueUrl() const;
};

// The addresses the program follows: only web pages and files of the
// Resource Center, never anything else a catalogue might name.
namespace toviResCenterAddress
{
// http or https with a host.
TOVIMODEL_EXPORT bool IsWeb(const QUrl& url);
// What the fetches may read: web addresses and local files.
TOVIMODEL_EXPORT bool IsFetchable(const QUrl& url);
// A template to install: a web address, or an existing local file inside the
// folder of the local base address (links and ".." resolved first).
TOVIMODEL_EXPORT bool IsInstallable(const QUrl& url, const QUrl& base);
// A catalogue's link resolved against the catalogue's own address, so a
// catalogue may name its templates relative to itself.
TOVIMODEL_EXPORT QUrl Resolve(const QUrl& catalogue, const QString& link);
} // namespace toviResCenterAddress

// The update check without windows: the answer of the update server read,
// the versions compared, the message chosen.
class TOVIMODEL_EXPORT CToviUpdateCheck
{
    Q_DECLARE_TR_FUNCTIONS(CToviUpdateCheck)

public:
    // How the fetch of the answer ended.
    enum FetchResult
    {
        FetchOk,
        FetchNoConnection, // no address, or one that may not be fetched
        FetchNotSent,      // the server could not be reached or did not answer in time
        FetchNoData,       // an error status, an empty or an oversized answer
    };

    struct Outcome
    {
        QString text;               // plain text
        unsigned type = 0;          // message box type word
        bool offerDownload = false; // Yes opens the download page
    };

    // The text every answer must carry.
    static constexpr const char* Marker = "__TOVIUPDATES__";

    // The version the answer names ("//updates/tovipe/version", attribute
    // "string") when it carries the marker, parses as XML and the version
    // reads as numbers; empty otherwise.
    static QString LatestVersion(const QByteArray& answer);

    // "major.minor.build" (missing parts are 0, more parts are ignored) as
    // numbers into parts; false when a part is not a number.
    static bool ParseVersion(const QString& version, int parts[3]);
    // -1, 0 or 1 as a is older than, equal to or newer than b, part by part
    // as numbers; versions that do not parse compare as equal.
    static int CompareVersions(const QString& a, const QString& b);

    // What to tell the user after a fetch that ended so, with the answer
    // and the running version.
    static Outcome Evaluate(FetchResult fetch, const QByteArray& answer, const QString& running);

    // The product label in the messages.
    static QString ProductLabel() { return QStringLiteral("Desktop"); }
};

// The Resource Center's texts.
namespace toviResCenterText
{
// "<div class="title">Resource Center</div>..." around the escaped text.
TOVIMODEL_EXPORT QString Wrap(const QString& text);
// Why a fetch of the catalogue or of a template failed, plain text; empty
// when it succeeded and the data is an XML document.
TOVIMODEL_EXPORT QString FetchError(CToviUpdateCheck::FetchResult result, const QByteArray& data);
} // namespace toviResCenterText
