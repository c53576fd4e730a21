#pragma once

// Small helpers shared by the XML tests.

#include "CToviXmlDocument.h"
#include "CToviXmlProc.h"
#include "toviQStringPrint.h"
#include "toviTestConfig.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <ostream>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

inline QString xmlFixture(const QString& relative)
{
    return QStringLiteral(TOVI_TEST_DATA_DIR "/xml/") + relative;
}

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString readText(const QString& path)
{
    return QString::fromUtf8(readBytes(path));
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A folder of its own below $TOVI_TEST_TMP for one test.
inline QString scratchFolder(const QString& name)
{
    const QString path = qEnvironmentVariable("TOVI_TEST_TMP", QDir::tempPath()) + QLatin1Char('/') + name;
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

// A fixture whose tests each get a scratch folder of their own.
class XmlScratchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Folder =
            scratchFolder(QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    QString Path(const QString& name) const { return m_Folder + QLatin1Char('/') + name; }

    QString m_Folder;
};

// A TCP port on 127.0.0.1 that accepts connections without ever answering, to
// prove that nothing tried to reach the network.
class ListeningPort
{
public:
    ListeningPort()
    {
        m_nSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_nSocket >= 0 && ::bind(m_nSocket, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::listen(m_nSocket, 8) == 0 &&
            ::getsockname(m_nSocket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_nPort = ntohs(address.sin_port);
        ::fcntl(m_nSocket, F_SETFL, O_NONBLOCK);
    }
    ~ListeningPort()
    {
        if (m_nSocket >= 0)
            ::close(m_nSocket);
    }
    ListeningPort(const ListeningPort&) = delete;
    ListeningPort& operator=(const ListeningPort&) = delete;

    int Port() const { return m_nPort; }
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_nPort); }
    // True when somebody connected since the port was opened.
    bool WasContacted() const
    {
        const int client = ::accept(m_nSocket, nullptr, nullptr);
        if (client < 0)
            return false;
        ::close(client);
        return true;
    }

private:
    int m_nSocket = -1;
    int m_nPort = 0;
};

// A CToviXmlProc result in the messages streamed after a check.
inline std::ostream& operator<<(std::ostream& out, const toviXmlResultTag& result)
{
    return out << "result " << int(result.error) << ": " << result.description.toStdString();
}

// A document parsed from text, failing the test when it does not parse.
inline CToviXmlDocument parsed(const QString& text)
{
    CToviXmlDocument doc;
    EXPECT_EQ(doc.LoadXML(text), 1) << doc.GetParseError().toStdString();
    return doc;
}

// The text of doc with its root naming the schema at location, as the
// importer does before validating.
inline QString withSchema(const CToviXmlDocument& doc, const QString& location)
{
    CToviXmlDocument copy = doc.Clone();
    CToviXmlNode root = copy.AsNode();
    root.SetValue(QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    root.SetValue(QStringLiteral("xsi:noNamespaceSchemaLocation"), location);
    return copy.GetXML();
}
