/*
 * Implements the toviplan-cli commands on the program's profile, backup, report and statistics
 * classes. A command starts with loadProfiles and findProfile. Report and the statistics commands
 * then ask for and check the profile's password through openProfile before touching data; backup
 * asks for none, and restore asks only after reading the backup's header. Data goes to standard
 * output or a file through writeOut or the exporter, and messages go through Say to standard
 * error. Each failure is reported once and mapped by Fail to a toviCliExit code.
 */
#include "toviCliCommands.h"

#include "CToviBackup.h"
#include "CToviExporter.h"
#include "CToviOptions.h"
#include "CToviPathBuilder.h"
#include "CToviProfile.h"
#include "CToviProfileCollection.h"
#include "CToviReportDefinitions.h"
#include "CToviReportGenerator.h"
#include "CToviStatsCsv.h"
#include "CToviXmlDocument.h"
#include "CToviXmlNode.h"
#include "CToviXmlNodeList.h"
#include "toviCliTerminal.h"
#include "toviCsvRecords.h"
#include "toviPrivateFiles.h"
#include "toviUtils.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace
{

// The profiles file as the program reads it; a missing file is no profile.
struct ProfilesTag
{
    // Stays null when the data folder is not valid; in that case code is already toviCliFailed.
    std::unique_ptr<CToviProfileCollection> collection;
    int code = toviCliOk;
};

// Treats "no profile" and an open error on a file that does not exist as an empty list with code
// 0. Any other error gives code 5, with the collection's own error string on a second line.
ProfilesTag loadProfiles()
{
    ProfilesTag profiles;
    if (!CToviPathBuilder::IsValid())
    {
        profiles.code =
            CToviCli::Fail(toviCliFailed, CToviCli::tr("The data folder of the profiles cannot be found."));
        return profiles;
    }
    const QString path = CToviPathBuilder::GetProfilesFile();
    profiles.collection = std::make_unique<CToviProfileCollection>(path);
    const toviError error = profiles.collection->GetLastError();
    // Only a missing file counts here; an existing file that cannot be opened is still a failure.
    const bool missing = error == toviErrFileOpen && !QFileInfo::exists(path);
    if (error != toviSuccess && error != toviErrNoProfile && !missing)
        profiles.code =
            CToviCli::Fail(toviCliBadFile, CToviCli::tr("The profiles file '%1' cannot be read.").arg(path) +
                                               QLatin1Char('\n') + profiles.collection->GetErrorString());
    return profiles;
}

// The profile of login, or null after saying why (code set).
CToviProfile* findProfile(ProfilesTag& profiles, const QString& login)
{
    // An earlier failure has already been reported, so its code is simply kept.
    if (profiles.code != toviCliOk)
        return nullptr;
    // Looked up by login name. When it is absent, code becomes 3 and the message ends with the
    // login in parentheses.
    CToviProfile* profile = (*profiles.collection)[login];
    if (!profile)
        profiles.code = CToviCli::Fail(toviCliNotFound, CToviProfileCollection::GetNotFoundText() +
                                                            QStringLiteral(" (") + login + QLatin1Char(')'));
    return profile;
}

// Maps the terminal's answer to exit codes: no terminal gives 7 and a read failure gives 1. An
// empty password gives 4, with the same message the backup classes use.
int readPassword(CToviCliPassword& password)
{
    switch (password.Ask(CToviCli::tr("Please enter the profile password:")))
    {
    case CToviCliPassword::Ok:
        break;
    case CToviCliPassword::NoTerminal:
        return CToviCli::Fail(toviCliNoTerminal,
                              CToviCli::tr("A password is needed, but there is no terminal to ask for "
                                           "it on. Run the command in a terminal."));
    case CToviCliPassword::Failed:
        return CToviCli::Fail(toviCliFailed,
                              CToviCli::tr("The password could not be read from the terminal."));
    }
    if (password.IsEmpty())
        return CToviCli::Fail(toviCliPassword, CToviBackup::GetMessage(CToviBackup::EmptyPassword));
    return toviCliOk;
}

// The profile's data is the logged-in user's: asks for the profile's password
// as logging in does.
int openProfile(const QString& login)
{
    // Only checks the password. The profile pointer is not kept, and the collection is freed on
    // return.
    ProfilesTag profiles = loadProfiles();
    const CToviProfile* profile = findProfile(profiles, login);
    if (!profile)
        return profiles.code;
    CToviCliPassword password;
    if (const int code = readPassword(password); code != toviCliOk)
        return code;
    // A wrong password gives code 4, with the message the backup classes use.
    if (!profile->IsPasswordValid(password.GetText()))
        return CToviCli::Fail(toviCliPassword, CToviBackup::GetMessage(CToviBackup::WrongPassword));
    return toviCliOk;
}

// bytes to standard output, or through a temporary file renamed to output.
bool writeOut(const QString& output, const QByteArray& bytes)
{
    if (output.isEmpty())
    {
        // Data piped on goes as it is; on a terminal it is shown, line by
        // line, without what would take control of the terminal.
        const QByteArray shown =
            ::isatty(STDOUT_FILENO) ? CToviCli::Printable(QString::fromUtf8(bytes), true).toUtf8() : bytes;
        // Both the full write and the flush must succeed; for example, a closed pipe is reported
        // as a failure and gives code 1.
        const bool written = std::fwrite(shown.constData(), 1, std::size_t(shown.size()), stdout) ==
                                 std::size_t(shown.size()) &&
                             std::fflush(stdout) == 0;
        if (!written)
            CToviCli::Say(CToviCli::tr("The data could not be written to the standard output."));
        return written;
    }
    // QSaveFile writes to a temporary file that commit renames over output. On any failure,
    // cancelWriting discards it, so an existing file stays unchanged.
    QSaveFile file(output);
    if (!toviOpenExport(file) || file.write(bytes) != bytes.size() || !file.commit())
    {
        CToviCli::Say(CToviExporter::CannotWriteText() + QLatin1Char('\n') + output + QStringLiteral(": ") +
                      file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

// The rows of a report document as "Name,Group,Date,Value". A one-day report
// keeps its items in one part with the item's name as the row's date; its
// rows are given the item's name and the day.
bool reportCsv(const QString& xml, bool oneDay, QByteArray& csv)
{
    // Returns false only when the XML cannot be loaded; otherwise csv holds at least the header
    // line.
    CToviXmlDocument document;
    if (!document.LoadXML(xml))
        return false;
    // The header's name attribute, which fills the Date column in one-day mode.
    const QString range =
        document.AsNode().FindNode(QStringLiteral("//header")).GetValue(QStringLiteral("name"));
    csv = toviCsvLine(
        {QStringLiteral("Name"), QStringLiteral("Group"), QStringLiteral("Date"), QStringLiteral("Value")});
    // Parts are searched anywhere in the document, and rows only among each part's direct "data"
    // children.
    CToviXmlNodeList parts = document.AsNode().FindNodes(QStringLiteral("//part"));
    for (int p = 0; p < parts.Count(); ++p)
    {
        const CToviXmlNode part = parts.Node(p);
        CToviXmlNodeList rows = part.FindNodes(QStringLiteral("data"));
        for (int r = 0; r < rows.Count(); ++r)
        {
            const CToviXmlNode row = rows.Node(r);
            const QString date = row.GetValue(QStringLiteral("date"));
            // In one-day mode, a row whose date attribute is "Weight" and whose text is "72" gives
            // "Weight,,<header name>,72". Otherwise the row gives the part's name and group, the
            // date and the text.
            if (oneDay)
                csv += toviCsvLine({date, QString(), range, row.GetText()});
            else
                csv += toviCsvLine({part.GetValue(QStringLiteral("name")),
                                    part.GetValue(QStringLiteral("group")), date, row.GetText()});
        }
    }
    return true;
}

// The XML for standard output: UTF-8, and saying so.
QByteArray xmlForOutput(const QString& xml)
{
    // Swaps the declaration only when the text starts exactly with the one returned by
    // toviXMLGetEncodingString(true). The bytes written are always UTF-8, so the declaration must
    // say so.
    const QString declaration = toviXMLGetEncodingString(true);
    QString text = xml;
    if (text.startsWith(declaration))
        text.replace(0, declaration.size(), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"));
    return text.toUtf8();
}

// The profile's units from its options file, which CToviStatsCsv uses to read and write values.
toviStatsUnitsTag unitsOf(const QString& login)
{
    return toviStatsUnitsTag::Read(CToviOptions::ForFile(CToviPathBuilder::GetProfileOptionsDataPath(login)));
}

// Equal dates pass and give a one-day range; a start after the end gives usage code 2.
int checkRange(const QDate& first, const QDate& last)
{
    if (first > last)
        return CToviCli::Fail(toviCliUsage,
                              CToviCli::tr("The start date %1 lies after the end date %2.")
                                  .arg(first.toString(Qt::ISODate), last.toString(Qt::ISODate)));
    return toviCliOk;
}

// Read, format and damage failures give 5, a missing profile gives 3, a logged-in or busy profile
// gives 4's neighbour 6, and password problems give 4. Write, space and cancel failures, like any
// value not listed, fall through to 1.
int backupResultCode(CToviBackup::Result result)
{
    switch (result)
    {
    case CToviBackup::Ok:
        return toviCliOk;
    case CToviBackup::CannotRead:
    case CToviBackup::Invalid:
    case CToviBackup::Damaged:
        return toviCliBadFile;
    case CToviBackup::NoProfile:
    case CToviBackup::UnknownProfile:
        return toviCliNotFound;
    case CToviBackup::LoggedIn:
    case CToviBackup::Busy:
    case CToviBackup::ProfileBusy:
        return toviCliInUse;
    case CToviBackup::EmptyPassword:
    case CToviBackup::WrongPassword:
        return toviCliPassword;
    case CToviBackup::CannotCreate:
    case CToviBackup::CannotReplace:
    case CToviBackup::CannotWrite:
    case CToviBackup::NoSpace:
    case CToviBackup::Cancelled:
        break;
    }
    return toviCliFailed;
}

// The error string of the backup is appended only for codes 1 and 5; for a refusal such as a wrong
// password or a busy profile, the message alone is shown.
int backupFailure(const CToviBackup& backup, CToviBackup::Result result)
{
    QString text = CToviBackup::GetMessage(result);
    // The program's backup names no text for a profile gone meanwhile.
    if (result == CToviBackup::NoProfile)
        text = CToviProfileCollection::GetNotFoundText();
    const int code = backupResultCode(result);
    // The details of a failure of the work itself; a refusal says it all.
    if (code == toviCliFailed || code == toviCliBadFile)
        if (!backup.GetErrorString().isEmpty())
            text += QLatin1Char('\n') + backup.GetErrorString();
    return CToviCli::Fail(code, text);
}
} // namespace

QString CToviCli::Printable(const QString& text, bool keepLines)
{
    QString shown = text;
    for (qsizetype i = 0; i < shown.size(); ++i)
    {
        const char16_t u = shown[i].unicode();
        const bool lineEnd =
            u == u'\n' || (u == u'\r' && i + 1 < shown.size() && shown[i + 1] == QLatin1Char('\n'));
        if (u == u'\t' || (keepLines && lineEnd))
            continue;
        if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0))
            shown[i] = QChar(0xfffd);
    }
    return shown;
}

void CToviCli::Say(const QString& text)
{
    // Each message carries the prefix and a line end, and the stream is flushed at once.
    std::fprintf(stderr, "toviplan-cli: %s\n", qUtf8Printable(Printable(text, true)));
    std::fflush(stderr);
}

int CToviCli::Fail(int code, const QString& text)
{
    Say(text);
    return code;
}

// Each login is filtered without keepLines, so a line end in a name becomes U+FFFD and cannot
// split the list into false entries.
int CToviCli::Profiles(const toviCliArgsTag&)
{
    ProfilesTag profiles = loadProfiles();
    if (profiles.code != toviCliOk)
        return profiles.code;
    QString text;
    for (CToviProfile* profile = profiles.collection->GetFirst(); profile;
         profile = profiles.collection->GetNext())
        text += Printable(profile->GetLoginName()) + QLatin1Char('\n');
    return writeOut({}, text.toUtf8()) ? toviCliOk : toviCliFailed;
}

// Asks no password. findProfile checks the login first, so an unknown profile gives code 3 before
// any backup file is created.
int CToviCli::Backup(const toviCliArgsTag& args)
{
    const QString& login = args.positional[0];
    ProfilesTag profiles = loadProfiles();
    if (!findProfile(profiles, login))
        return profiles.code;
    QString target = args.positional[1];
    // Into a folder under the name the program gives backups.
    if (QFileInfo(target).isDir())
        target = CToviBackup::GetBackupFileName(target, login, QDateTime::currentDateTime());
    CToviBackup backup;
    const CToviBackup::Result result = backup.Backup(login, target);
    if (result != CToviBackup::Ok)
        return backupFailure(backup, result);
    // The success message goes to standard error; standard output stays empty.
    Say(CToviBackup::GetBackupDoneText(target));
    return toviCliOk;
}

// The profiles file must still be readable. OpenToRestore reads the backup's header before the
// password is asked, so the user sees which profile, and from when, before typing.
int CToviCli::Restore(const toviCliArgsTag& args)
{
    const QString& path = args.positional[0];
    ProfilesTag profiles = loadProfiles();
    if (profiles.code != toviCliOk)
        return profiles.code;
    CToviBackup backup;
    CToviBackupInfo info;
    CToviBackup::Result result = backup.OpenToRestore(path, info);
    if (result != CToviBackup::Ok)
        return backupFailure(backup, result);
    const QLocale locale = QLocale::system();
    // The date is shown in the system locale's long format, and the time in the program's short
    // time format.
    Say(tr("Restoring the profile '%1' from the backup created %2 %3.")
            .arg(info.login, locale.toString(info.created.date(), QLocale::LongFormat),
                 locale.toString(info.created.time(), toviGetShortTimeFormat())));
    CToviCliPassword password;
    if (const int code = readPassword(password); code != toviCliOk)
        return code;
    result = backup.RestoreProfile(path, password.GetText());
    if (result != CToviBackup::Ok)
        return backupFailure(backup, result);
    Say(CToviBackup::GetRestoreDoneText());
    return toviCliOk;
}

int CToviCli::Report(const toviCliArgsTag& args)
{
    const QString& login = args.positional[0];
    const QString& name = args.positional[1];
    if (const int code = openProfile(login); code != toviCliOk)
        return code;
    CToviReportDefinitions definitions(login);
    QList<toviReportDefinitionTag> all;
    if (!definitions.Load(all))
        return Fail(toviCliBadFile, definitions.GetLastError());
    toviReportDefinitionTag definition;
    bool found = false;
    // Matches by name or by id; the first match in the loaded order wins.
    for (const toviReportDefinitionTag& candidate : all)
        if (candidate.name == name || candidate.id == name)
        {
            definition = candidate;
            found = true;
            break;
        }
    if (!found)
    {
        // Its result is ignored: it is called only so that GetLastError holds the not-found text
        // for the message.
        definitions.Get(name, definition);
        return Fail(toviCliNotFound,
                    definitions.GetLastError() + QStringLiteral(" (") + name + QLatin1Char(')'));
    }

    // The definition's range unless a date is given: tokens count from today
    // and the profile's first day of the week, as the reports view has them.
    const QDate today = QDate::currentDate();
    QDate first = args.from;
    QDate last = args.to;
    if (!first.isValid() || !last.isValid())
    {
        // Stays 1 when the profile's options have no calendar weekday.
        int weekday = 1;
        CToviOptions::ForFile(CToviPathBuilder::GetProfileOptionsDataPath(login))
            .GetNumber(QStringLiteral("calendar"), QStringLiteral("weekday"), weekday);
        QDate ownFirst, ownLast;
        // When the definition's range cannot be resolved, both dates become invalid. A given date
        // still overrides its side: with only --from, the end comes from the report's own range.
        if (!CToviReportDefinitions::ResolveRange(definition.from, definition.to, today, weekday, ownFirst,
                                                  ownLast))
            ownFirst = ownLast = QDate();
        if (!first.isValid())
            first = ownFirst;
        if (!last.isValid())
            last = ownLast;
        if (!first.isValid() || !last.isValid())
            return Fail(toviCliFailed,
                        tr("The report '%1' has no date range of its own: give --from and --to.")
                            .arg(definition.name));
    }
    if (const int code = checkRange(first, last); code != toviCliOk)
        return code;
    // The resolved dates replace the definition's own range before generation, so the generator
    // sees concrete days.
    definition.from = CToviReportDefinitions::FormatDate(first);
    definition.to = CToviReportDefinitions::FormatDate(last);

    CToviReportGenerator generator(login);
    const QString xml = generator.Generate(definition, today);
    if (xml.isEmpty())
    {
        QString text = tr("The report could not be generated.");
        if (!generator.GetLastError().isEmpty())
            text += QLatin1Char('\n') + generator.GetLastError();
        return Fail(toviCliFailed, text);
    }

    if (args.format == QLatin1String("csv"))
    {
        QByteArray csv;
        // A range of a single day selects the one-day layout of reportCsv.
        if (!reportCsv(xml, first == last, csv))
            return Fail(toviCliFailed, tr("The report could not be generated."));
        return writeOut(args.output, csv) ? toviCliOk : toviCliFailed;
    }
    const toviExportFormat format =
        args.format == QLatin1String("xml") ? toviExportFormat::Xml : toviExportFormat::Html;
    QString content, error;
    if (!CToviExporter::Prepare(toviExportKind::Report, format, definition.name, xml, content, error))
        return Fail(toviCliFailed, tr("The report could not be generated.") + QLatin1Char('\n') + error);
    // On standard output, XML gets its declaration rewritten to UTF-8 and HTML is sent as UTF-8.
    // With --output, the exporter writes the file itself.
    if (args.output.isEmpty())
        return writeOut({}, format == toviExportFormat::Xml ? xmlForOutput(content) : content.toUtf8())
                   ? toviCliOk
                   : toviCliFailed;
    if (!CToviExporter::Write(format, args.output, content, QStringLiteral("report"), error))
        return Fail(toviCliFailed, error);
    return toviCliOk;
}

int CToviCli::ImportStats(const toviCliArgsTag& args)
{
    const QString& login = args.positional[0];
    const QString& path = args.positional[1];
    if (const int code = openProfile(login); code != toviCliOk)
        return code;
    // The whole file is read and checked before anything is stored.
    CToviStatsCsv csv(login, unitsOf(login));
    if (!csv.Read(path))
        return Fail(toviCliBadFile, csv.GetLastError());
    for (const toviStatsCsvRowTag& row : csv.GetRows())
        if (row.wholeColumn)
            Say(tr("Column \"%1\" is skipped: %2").arg(Printable(row.name), Printable(row.skipped)));
        else if (!row.skipped.isEmpty())
            Say(tr("Row %1 (%2, %3, %4) is skipped: %5")
                    .arg(row.record)
                    .arg(Printable(row.date),
                         Printable(QString(row.name).replace(QLatin1Char('\n'), QLatin1Char(' '))),
                         Printable(row.value), Printable(row.skipped)));
    Say(csv.GetPlanText(QFileInfo(path).fileName()));
    // A dry run, or a file that adds nothing, ends with code 0 after the plan and stores nothing.
    if (args.dryRun || csv.GetAddedCount() == 0)
        return toviCliOk;
    int stored = 0;
    if (!csv.Store(stored))
        return Fail(toviCliFailed, csv.GetLastError());
    Say(CToviStatsCsv::GetStoredText(stored));
    return toviCliOk;
}

int CToviCli::ExportStats(const toviCliArgsTag& args)
{
    const QString& login = args.positional[0];
    // The Export Statistics dialog's range: the year up to today.
    const QDate today = QDate::currentDate();
    // The default starts one year back plus one day, so the range ends today and holds a year of
    // days. For example, for 10 March it starts on 11 March of the previous year.
    const QDate first = args.from.isValid() ? args.from : today.addYears(-1).addDays(1);
    const QDate last = args.to.isValid() ? args.to : today;
    // The range is checked before openProfile, so bad dates fail with code 2 without asking for a
    // password.
    if (const int code = checkRange(first, last); code != toviCliOk)
        return code;
    if (const int code = openProfile(login); code != toviCliOk)
        return code;
    CToviStatsCsv csv(login, unitsOf(login));
    // For standard output, the CSV is built in memory and goes through writeOut's terminal
    // filtering; a file is written by Export itself.
    if (args.output.isEmpty())
    {
        QByteArray data;
        if (!csv.ExportData(first, last, data))
            return Fail(toviCliFailed, csv.GetLastError());
        return writeOut({}, data) ? toviCliOk : toviCliFailed;
    }
    if (!csv.Export(args.output, first, last))
        return Fail(toviCliFailed, csv.GetLastError());
    return toviCliOk;
}
