// toviplan-cli: the profiles, backups, reports and statistics of Toviplan
// from a shell, on the libraries without windows.
#include "CToviVersionInfo.h"
#include "toviCliCommands.h"
#include "toviTranslations.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace
{

// One row of the command table. The flags tell runCommand which options to add and read for the
// command, and run gets the parsed arguments; its return value becomes the process's exit code.
struct CommandTag
{
    // Compared exactly, and with case, against the first argument by findCommand.
    const char* name;
    // Split on spaces, these words name the positional arguments in the command's help. From the
    // first missing position on, they also form the text of the "Missing argument" message.
    const char* arguments; // for the usage line
    const char* summary;
    // runCommand rejects fewer or more positional arguments than this, with exit code 2.
    int count; // positional arguments
    // report adds --format and changes the wording of --from/--to, range adds --from and --to,
    // output adds -o/--output, and dryRun adds --dry-run.
    bool report, range, output, dryRun;
    int (*run)(const toviCliArgsTag&);
};

// QT_TRANSLATE_NOOP marks the texts; they are translated where shown.
const CommandTag kCommands[] = {
    {"profiles", "", QT_TRANSLATE_NOOP("CToviCli", "List the profiles."), 0, false, false, false, false,
     &CToviCli::Profiles},
    {"backup", "PROFILE FILE.pbk",
     QT_TRANSLATE_NOOP("CToviCli",
                       "Back up the files of a profile into FILE.pbk (or into a folder, under the "
                       "usual name)."),
     2, false, false, false, false, &CToviCli::Backup},
    {"restore", "FILE.pbk",
     QT_TRANSLATE_NOOP("CToviCli", "Restore the profile of a backup; asks for the profile's password."), 1,
     false, false, false, false, &CToviCli::Restore},
    {"report", "PROFILE REPORT-NAME",
     QT_TRANSLATE_NOOP("CToviCli", "Generate a report of the profile; asks for the profile's password."), 2,
     true, true, true, false, &CToviCli::Report},
    {"import-stats", "PROFILE FILE.csv",
     QT_TRANSLATE_NOOP("CToviCli", "Import statistics from a CSV file; asks for the profile's password."), 2,
     false, false, false, true, &CToviCli::ImportStats},
    {"export-stats", "PROFILE",
     QT_TRANSLATE_NOOP("CToviCli", "Export statistics as a CSV file; asks for the profile's password."), 1,
     false, true, true, false, &CToviCli::ExportStats},
};

// Searches the table in order for an exact match. It returns nullptr when none matches, which main
// reports as an unknown command, or as an unknown option when the word starts with '-'.
const CommandTag* findCommand(const QString& name)
{
    for (const CommandTag& command : kCommands)
        if (name == QLatin1String(command.name))
            return &command;
    return nullptr;
}

// Writes UTF-8 to standard output without adding a line end; every text passed here carries its
// own.
void print(const QString& text)
{
    std::fputs(qUtf8Printable(text), stdout);
}

// Builds the general help. Each command gets a line "  name arguments", trimmed so that a command
// with no arguments, such as profiles, has no trailing space. Its summary follows, translated in
// the "CToviCli" context where QT_TRANSLATE_NOOP marked it.
QString generalHelp()
{
    QString text = CToviCli::tr("Usage: toviplan-cli COMMAND [OPTIONS] [ARGUMENTS]\n\n"
                                "The profiles, backups, reports and statistics of Toviplan.\n\nCommands:\n");
    for (const CommandTag& command : kCommands)
        text +=
            (QStringLiteral("  %1 %2")
                 .arg(QLatin1String(command.name), QLatin1String(command.arguments))
                 .trimmed() +
             QStringLiteral("\n      %1\n").arg(QCoreApplication::translate("CToviCli", command.summary)));
    text += CToviCli::tr("\nOptions:\n  -h, --help     Show this help, or a command's with COMMAND --help.\n"
                         "  -v, --version  Show the version.\n\n"
                         "Exit codes: 0 done, 1 failed, 2 bad usage, 3 profile or report not found,\n"
                         "4 empty or wrong password, 5 damaged or unreadable file, 6 profile in use,\n"
                         "7 no terminal to ask for the password on.\n");
    return text;
}

// Returns an invalid date when the option is absent, which the commands read as "not given". An
// unparsable value also gives an invalid date, but it fills bad only while bad is still empty. So
// "--from tomorrow --to junk" reports only the --from text.
QDate parseDate(const QCommandLineParser& parser, const QString& option, QString& bad)
{
    if (!parser.isSet(option))
        return {};
    const QString text = parser.value(option);
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (!day.isValid() && bad.isEmpty())
        bad = CToviCli::tr("--%1: \"%2\" is not a date; write it as YYYY-MM-DD.").arg(option, text);
    return day;
}

// Prints the message through Say and then a hint on standard error. The hint is "Try 'toviplan-cli
// report --help'." for a command, or "Try 'toviplan-cli --help'." when command is empty. It always
// returns toviCliUsage (2).
int usageError(const QString& text, const QString& command)
{
    CToviCli::Say(text);
    std::fprintf(stderr, "%s\n",
                 qUtf8Printable(CToviCli::tr("Try 'toviplan-cli %1--help'.")
                                    .arg(command.isEmpty() ? QString() : command + QLatin1Char(' '))));
    return toviCliUsage;
}

// Builds a fresh parser for one command from its table flags. arguments is taken by value, so the
// removeAt below leaves main's list untouched.
int runCommand(const CommandTag& command, QStringList arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("CToviCli", command.summary));
    // Declared here rather than through addHelpOption, so that the help text can be rewritten
    // below and the function returns 0 instead of exiting.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  CToviCli::tr("Show this help."));
    parser.addOption(help);
    if (command.report)
        parser.addOption({QStringLiteral("format"),
                          CToviCli::tr("What to write: html (default), xml or csv."),
                          QStringLiteral("html|xml|csv"), QStringLiteral("html")});
    if (command.range)
    {
        parser.addOption({QStringLiteral("from"),
                          command.report
                              ? CToviCli::tr("First day (YYYY-MM-DD); by default the report's own range.")
                              : CToviCli::tr("First day (YYYY-MM-DD); by default a year before --to."),
                          QStringLiteral("DATE")});
        parser.addOption({QStringLiteral("to"),
                          command.report
                              ? CToviCli::tr("Last day (YYYY-MM-DD); by default the report's own range.")
                              : CToviCli::tr("Last day (YYYY-MM-DD); by default today."),
                          QStringLiteral("DATE")});
    }
    if (command.output)
        parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                          CToviCli::tr("Write to FILE instead of the standard output."),
                          QStringLiteral("FILE")});
    if (command.dryRun)
        parser.addOption(
            {QStringLiteral("dry-run"), CToviCli::tr("Show what would be imported; store nothing.")});
    const QString name = QLatin1String(command.name);
    // These names serve only the help text; the count checks below work from command.count.
    for (const QString& argument :
         QString::fromLatin1(command.arguments).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        parser.addPositionalArgument(argument, {});

    // The command's name is not one of its arguments.
    arguments.removeAt(1);
    // parse, unlike process, returns false instead of exiting on an unknown option, so bad usage
    // ends with code 2. Index 0 is still the program path, which parse skips as the application
    // name.
    if (!parser.parse(arguments))
        return usageError(parser.errorText(), name);
    if (parser.isSet(help))
    {
        // "Usage: toviplan-cli report [options] ...", whatever path started it.
        QString text = parser.helpText();
        // The help starts "Usage: <path> [options]". The text from index 7, the length of "Usage:
        // ", up to " [options]" is replaced. So "Usage: /usr/bin/toviplan-cli [options] PROFILE"
        // becomes "Usage: toviplan-cli report [options] PROFILE".
        const qsizetype options = text.indexOf(QStringLiteral(" [options]"));
        if (text.startsWith(QStringLiteral("Usage: ")) && options > 0)
            text.replace(7, options - 7, QStringLiteral("toviplan-cli ") + name);
        print(text);
        return toviCliOk;
    }

    toviCliArgsTag args;
    args.positional = parser.positionalArguments();
    // Names the missing words from the first absent position. For example, report given only
    // PROFILE says "Missing argument: REPORT-NAME."
    if (args.positional.size() < command.count)
        return usageError(CToviCli::tr("Missing argument: %1.")
                              .arg(QString::fromLatin1(command.arguments)
                                       .split(QLatin1Char(' '))
                                       .mid(int(args.positional.size()))
                                       .join(QLatin1Char(' '))),
                          name);
    // Names only the first extra argument, at index count.
    if (args.positional.size() > command.count)
        return usageError(CToviCli::tr("Unexpected argument: %1.").arg(args.positional.value(command.count)),
                          name);
    // An argument given as "" in the shell is rejected here, before any command sees it.
    for (const QString& value : args.positional)
        if (value.isEmpty())
            return usageError(CToviCli::tr("An argument is empty."), name);
    if (command.report)
    {
        // Lowercased, so "HTML" is accepted, while the error message shows the value as typed.
        args.format = parser.value(QStringLiteral("format")).toLower();
        if (args.format != QLatin1String("html") && args.format != QLatin1String("xml") &&
            args.format != QLatin1String("csv"))
            return usageError(CToviCli::tr("--format: \"%1\" is not one of html, xml or csv.")
                                  .arg(parser.value(QStringLiteral("format"))),
                              name);
    }
    // Both dates are parsed before bad is checked. The order of the range is not checked here; the
    // commands check it.
    if (command.range)
    {
        QString bad;
        args.from = parseDate(parser, QStringLiteral("from"), bad);
        args.to = parseDate(parser, QStringLiteral("to"), bad);
        if (!bad.isEmpty())
            return usageError(bad, name);
    }
    if (command.output)
        args.output = parser.value(QStringLiteral("output"));
    if (command.dryRun)
        args.dryRun = parser.isSet(QStringLiteral("dry-run"));
    return command.run(args);
}
} // namespace

// The application object comes first, because translations and QCoreApplication::arguments rely on
// it.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("toviplan-cli"));
    QCoreApplication::setApplicationVersion(CToviVersionInfo::GetVersionNumber());
    toviInstallTranslations();

    const QStringList arguments = QCoreApplication::arguments();
    // value(1) gives an empty string both when no argument follows the program and when the first
    // argument is "", and both end with code 2.
    const QString first = arguments.value(1);
    if (first.isEmpty())
        return usageError(CToviCli::tr("No command given."), {});
    // Only the first argument is looked at here, so "report --help" reaches runCommand and shows
    // that command's help instead.
    if (first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("help"))
    {
        print(generalHelp());
        return toviCliOk;
    }
    if (first == QLatin1String("--version") || first == QLatin1String("-v"))
    {
        print(QStringLiteral("toviplan-cli %1\n").arg(CToviVersionInfo::GetVersionNumber()));
        return toviCliOk;
    }
    const CommandTag* command = findCommand(first);
    if (!command)
        return usageError(first.startsWith(QLatin1Char('-'))
                              ? CToviCli::tr("Unknown option: %1.").arg(first)
                              : CToviCli::tr("Unknown command: %1.").arg(first),
                          {});
    // The full list goes on, program path and command name included; runCommand removes the name.
    return runCommand(*command, arguments);
}
