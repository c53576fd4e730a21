#pragma once

// Runs toviplan-cli as a separate process: without a terminal (a session of
// its own, as from cron), or on a pseudo-terminal that answers the password
// prompt.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

struct toviCliRunTag
{
    int exit = -1;  // the exit code; -1 when killed by a signal
    int signal = 0; // the signal that ended it
    QByteArray out; // standard output
    QByteArray err; // standard error (on a terminal: all it showed there)
    bool echoOffAtPrompt = false;
    bool prompted = false;
};

// Without a controlling terminal: /dev/tty cannot be opened.
inline toviCliRunTag toviCliRun(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setChildProcessModifier([] { setsid(); });
    process.start(program, arguments);
    process.closeWriteChannel();
    toviCliRunTag run;
    if (!process.waitForFinished(60000))
    {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

namespace toviCliDetail
{
// Reads from the terminal's master side into text until it holds `until`
// (or, with an empty `until`, until the other side is closed).
inline bool readUntil(int master, QByteArray& text, const QByteArray& until)
{
    for (;;)
    {
        if (!until.isEmpty() && text.contains(until))
            return true;
        pollfd wait = {master, POLLIN, 0};
        if (poll(&wait, 1, 30000) <= 0)
            return false;
        char buffer[4096];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) // EIO once the child's side is closed
            return until.isEmpty();
        text.append(buffer, n);
    }
}
} // namespace toviCliDetail

// On a pseudo-terminal. When the password prompt shows, `answer` is typed
// (with Enter; "\x03" alone is Ctrl-C). Standard output goes to a file of
// its own, so the data stays apart from what the terminal shows.
inline toviCliRunTag toviCliRunOnTerminal(const QString& program, const QStringList& arguments,
                                          const QByteArray& answer, const QString& outFile)
{
    toviCliRunTag run;
    const QByteArray path = program.toLocal8Bit();
    QList<QByteArray> argv8{path};
    for (const QString& argument : arguments)
        argv8.append(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : argv8)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const QByteArray outPath = outFile.toLocal8Bit();

    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
    if (child < 0)
        return run;
    if (child == 0)
    {
        const int out = open(outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || dup2(out, STDOUT_FILENO) < 0)
            _exit(120);
        close(out);
        execv(argv[0], argv.data());
        _exit(121);
    }
    if (toviCliDetail::readUntil(master, run.err, "password:"))
    {
        run.prompted = true;
        // The terminal's settings are the child's: with echo off while it waits.
        termios settings = {};
        if (tcgetattr(master, &settings) == 0)
            run.echoOffAtPrompt = (settings.c_lflag & ECHO) == 0;
        const QByteArray typed = answer == "\x03" ? answer : answer + '\n';
        (void)!write(master, typed.constData(), std::size_t(typed.size()));
    }
    toviCliDetail::readUntil(master, run.err, {});
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status))
        run.exit = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        run.signal = WTERMSIG(status);
    // What the terminal is left with, for callers that check echo is back.
    termios after = {};
    if (tcgetattr(master, &after) == 0 && (after.c_lflag & ECHO) == 0)
        run.err.append("\n[echo left off]");
    close(master);
    QFile out(outFile);
    if (out.open(QIODevice::ReadOnly))
        run.out = out.readAll();
    return run;
}

// Every file under folder (paths relative to it) with its bytes, to show
// that a refused command changed nothing.
inline QMap<QString, QByteArray> toviCliSnapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString path = it.next();
        // The profile's lock file holds nothing; whoever writes first makes it.
        if (it.fileName() == QLatin1String("profile.lock"))
            continue;
        QFile file(path);
        files.insert(QDir(folder).relativeFilePath(path),
                     file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}
