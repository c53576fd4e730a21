#pragma once

// Shared pieces of the login tests: readable QStrings in failure messages,
// raw profile records, and a handle on a helper process (login_helper.cpp).

#include "CToviPathBuilder.h"
#include "CToviProfile.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << bytes.left(200).toStdString() << (bytes.size() > 200 ? "...\"" : "\"");
}

// The bytes of one record holding `login`, first name `first` and the digest
// of `password`.
inline QByteArray toviTestRecord(const QString& login, const QString& first = {},
                                 const char* password = "secret")
{
    CToviProfile profile;
    profile.SetLoginName(login);
    profile.SetFirstName(first);
    profile.SetGender('F');
    profile.SetPassword(password);
    return QByteArray(reinterpret_cast<const char*>(profile.GetData()), qsizetype(sizeof(EntityDataTag)));
}

inline bool toviTestWriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray toviTestReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every login test starts from an empty data folder (the isolated one of the
// test run): `data` is that folder, `file` the profiles file in it.
class DataFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        data = CToviPathBuilder::GetDataPath();
        ASSERT_FALSE(data.isEmpty());
        QDir(data).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(data));
        file = CToviPathBuilder::GetProfilesFile();
    }

    QString data;
    QString file;
};

// One running login_helper. Lines it prints are collected; Expect waits for
// the next line that starts with a prefix and returns it (empty on timeout),
// leaving other lines (events) to be asked for later.
class LoginHelper
{
public:
    explicit LoginHelper(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        m_Process.setProgram(QStringLiteral(TOVI_LOGIN_HELPER));
        m_Process.setProcessEnvironment(environment);
        m_Process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_Process.start();
        m_bStarted = m_Process.waitForStarted(5000);
    }
    ~LoginHelper()
    {
        if (m_Process.state() != QProcess::NotRunning)
        {
            m_Process.kill();
            m_Process.waitForFinished(5000);
        }
    }
    LoginHelper(const LoginHelper&) = delete;
    LoginHelper& operator=(const LoginHelper&) = delete;

    bool IsStarted() const { return m_bStarted; }
    void Send(const QByteArray& command)
    {
        m_Process.write(command + "\n");
        m_Process.waitForBytesWritten(5000);
    }
    QByteArray Expect(const QByteArray& prefix, int timeoutMs = 10000)
    {
        QDeadlineTimer deadline(timeoutMs);
        for (;;)
        {
            for (qsizetype i = 0; i < m_Lines.size(); ++i)
            {
                if (m_Lines[i].startsWith(prefix))
                    return m_Lines.takeAt(i);
            }
            if (deadline.hasExpired() || m_Process.state() == QProcess::NotRunning)
                return {};
            if (m_Process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
                collect();
        }
    }
    // Sends a command and returns its answer.
    QByteArray Ask(const QByteArray& command, const QByteArray& prefix, int timeoutMs = 10000)
    {
        Send(command);
        return Expect(prefix, timeoutMs);
    }
    // Lines that arrived and were not asked for yet.
    QList<QByteArray> Pending()
    {
        while (m_Process.waitForReadyRead(0))
            collect();
        return m_Lines;
    }
    void Kill()
    {
        m_Process.kill();
        m_Process.waitForFinished(5000);
    }
    bool Quit()
    {
        Send("quit");
        return m_Process.waitForFinished(10000) && m_Process.exitStatus() == QProcess::NormalExit &&
               m_Process.exitCode() == 0;
    }

private:
    void collect()
    {
        m_Buffer += m_Process.readAllStandardOutput();
        qsizetype end;
        while ((end = m_Buffer.indexOf('\n')) >= 0)
        {
            m_Lines.append(m_Buffer.left(end));
            m_Buffer.remove(0, end + 1);
        }
    }

    QProcess m_Process;
    QByteArray m_Buffer;
    QList<QByteArray> m_Lines;
    bool m_bStarted = false;
};
