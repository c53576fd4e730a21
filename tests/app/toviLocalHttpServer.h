#pragma once

// Test helper: a small HTTP server on 127.0.0.1 (a free port) that answers
// each path with a canned response and records what was asked. It lives in
// the test's own event loop; nothing leaves the machine.
//
//   toviLocalHttpServer server;
//   server.Route("/soft/updates.xml", {200, "text/xml", body});
//   ... fetch server.Url("/soft/updates.xml") ...
//   EXPECT_EQ(server.Requests(), QStringList{"GET /soft/updates.xml"});

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

struct toviHttpResponse
{
    // silent: never answer (the connection is accepted and left waiting).
    // announcedLength: the Content-Length to announce when it is not the
    // body's (a body far larger than what is sent; the connection then stays
    // open); -1: the body's own. noLength: no Content-Length, the end of the
    // connection ends the body. location: for redirects.
    toviHttpResponse(int status = 200, QByteArray contentType = "text/xml", QByteArray body = {},
                     bool silent = false, qint64 announcedLength = -1, bool noLength = false,
                     QByteArray location = {})
        : status(status), contentType(std::move(contentType)), body(std::move(body)), silent(silent),
          announcedLength(announcedLength), noLength(noLength), location(std::move(location))
    {
    }

    int status;
    QByteArray contentType;
    QByteArray body;
    bool silent;
    qint64 announcedLength;
    bool noLength;
    QByteArray location;
};

class toviLocalHttpServer
{
public:
    toviLocalHttpServer()
    {
        m_Server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_Server, &QTcpServer::newConnection, &m_Server,
                         [this]
                         {
                             while (QTcpSocket* socket = m_Server.nextPendingConnection())
                             {
                                 m_Sockets.append(socket);
                                 QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                                  [this, socket] { onReadyRead(socket); });
                             }
                         });
    }
    ~toviLocalHttpServer()
    {
        for (const QPointer<QTcpSocket>& socket : std::as_const(m_Sockets))
            if (socket)
                socket->abort();
    }
    toviLocalHttpServer(const toviLocalHttpServer&) = delete;
    toviLocalHttpServer& operator=(const toviLocalHttpServer&) = delete;

    bool IsListening() const { return m_Server.isListening(); }
    void Route(const QByteArray& path, const toviHttpResponse& response) { m_Routes.insert(path, response); }
    // "http://127.0.0.1:<port>" followed by path.
    QUrl Url(const QString& path = QString()) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_Server.serverPort()).arg(path));
    }
    // Every request line's method and path ("GET /x"), oldest first.
    const QStringList& Requests() const { return m_Requests; }

private:
    void onReadyRead(QTcpSocket* socket)
    {
        QByteArray& buffer = m_Buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> words = buffer.left(buffer.indexOf("\r\n")).split(' ');
        buffer.clear();
        const QByteArray method = words.value(0), path = words.value(1);
        m_Requests.append(QString::fromLatin1(method + ' ' + path));
        const toviHttpResponse response =
            m_Routes.value(path, toviHttpResponse{404, "text/html", "<html><body>Not Found</body></html>"});
        if (response.silent)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) +
                          " Canned\r\nContent-Type: " + response.contentType + "\r\nConnection: close\r\n";
        if (!response.noLength)
            head += "Content-Length: " +
                    QByteArray::number(response.announcedLength >= 0 ? response.announcedLength
                                                                     : response.body.size()) +
                    "\r\n";
        if (!response.location.isEmpty())
            head += "Location: " + response.location + "\r\n";
        socket->write(head + "\r\n");
        socket->write(response.body);
        // A body shorter than announced keeps the connection open, as a
        // server still sending would.
        if (response.announcedLength < 0)
            socket->disconnectFromHost();
    }

    QTcpServer m_Server;
    QHash<QByteArray, toviHttpResponse> m_Routes;
    QHash<QTcpSocket*, QByteArray> m_Buffers;
    QList<QPointer<QTcpSocket>> m_Sockets;
    QStringList m_Requests;
};
