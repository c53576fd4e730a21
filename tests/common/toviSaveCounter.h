#pragma once

// Counting how often a file is written, from outside the program: every
// save puts a whole file into place (a temporary file renamed over the
// target, or a new file linked in), which inotify reports with the file's
// name. Linux only; used by tests and benchmarks.

#include <QHash>
#include <QString>

#include <sys/inotify.h>
#include <unistd.h>

// Counts the files put into place in a folder (a temporary file renamed
// over the target, or linked in as a new file), by file name.
class toviTestSaveCounter
{
public:
    explicit toviTestSaveCounter(const QString& folder)
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            inotify_add_watch(m_fd, folder.toUtf8().constData(), IN_MOVED_TO | IN_CREATE);
    }
    ~toviTestSaveCounter()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    toviTestSaveCounter(const toviTestSaveCounter&) = delete;
    toviTestSaveCounter& operator=(const toviTestSaveCounter&) = delete;

    // Saves of the file name since the counter was made.
    int Count(const QString& name)
    {
        readPicture();
        return m_Counts.value(name);
    }

private:
    void readPicture()
    {
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;)
        {
            const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
            if (length <= 0)
                return;
            for (ssize_t at = 0; at < length;)
            {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0)
                    ++m_Counts[QString::fromUtf8(event->name)];
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

    int m_fd = -1;
    QHash<QString, int> m_Counts;
};
