#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QStringList>

// The exit codes of toviplan-cli (README, "Command line").
enum toviCliExit
{
    toviCliOk = 0,
    toviCliFailed = 1,     // the operation failed
    toviCliUsage = 2,      // unknown command or option, missing or bad argument
    toviCliNotFound = 3,   // no such profile (or report)
    toviCliPassword = 4,   // the password is empty or wrong
    toviCliBadFile = 5,    // a file given is damaged or cannot be read
    toviCliInUse = 6,      // the profile is logged in, or another backup or restore runs
    toviCliNoTerminal = 7, // a password is needed and there is no terminal to ask on
};

// What a command was given on the command line.
struct toviCliArgsTag
{
    QStringList positional;
    QString format; // report: "html", "xml" or "csv"
    QString output; // empty: standard output
    QDate from, to; // invalid: not given
    bool dryRun = false;
};

// The commands; each prints its messages to standard error and its data to
// standard output (or the file of --output), and returns an exit code.
class CToviCli
{
    Q_DECLARE_TR_FUNCTIONS(CToviCli)

public:
    static int Profiles(const toviCliArgsTag& args);
    static int Backup(const toviCliArgsTag& args);
    static int Restore(const toviCliArgsTag& args);
    static int Report(const toviCliArgsTag& args);
    static int ImportStats(const toviCliArgsTag& args);
    static int ExportStats(const toviCliArgsTag& args);

    // A message line on standard error.
    static void Say(const QString& text);
    // The text with every control character that a terminal acts on (C0
    // and C1, DEL; line ends too unless keepLines, which keeps "\n" and
    // "\r\n") shown as U+FFFD, tabs kept: text from a file or a profile
    // never moves the cursor, retitles the terminal or overwrites a line.
    // Say() passes everything through it.
    static QString Printable(const QString& text, bool keepLines = false);
    // Say and return code.
    static int Fail(int code, const QString& text);
};
