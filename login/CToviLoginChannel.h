#pragma once

#include "toviLoginGlobal.h"

#include <QByteArray>
#include <QList>
#include <QString>

// How the processes of a login session find and tell each other: every
// attached process binds a Unix datagram socket "<pid>.sock" in the session
// folder. A socket that refuses a connection belongs to a process that is
// gone; its file is removed when it is met. Callers hold the session lock
// around Open, Close, CountOthers and Broadcast, so a stale socket is never
// removed while a new process of the same id binds it.
class CToviLoginChannel
{
public:
    explicit CToviLoginChannel(const QString& folder);
    virtual ~CToviLoginChannel(); // Close()

    CToviLoginChannel(const CToviLoginChannel&) = delete;
    CToviLoginChannel& operator=(const CToviLoginChannel&) = delete;

    // Binds this process's socket, replacing a stale one of the same name.
    bool Open();
    // Closes the socket and removes its file.
    void Close();
    int GetSocket() const { return m_hSocket; }

    // The number of other processes whose sockets are alive.
    int CountOthers();
    // Sends `payload` to every socket of the folder, this process's own
    // included, without waiting: a receiver whose queue is full misses it.
    void Broadcast(const QByteArray& payload);
    // The datagrams waiting on this process's socket.
    QList<QByteArray> ReadPending();

protected:
    // Calls `visit` with the path of every socket of the folder except ours.
    template <typename Visit> void forEachSocket(bool includeOwn, Visit visit) const;

    QString m_csFolder;
    QByteArray m_csOwnPath;
    int m_hSocket = -1;
};
