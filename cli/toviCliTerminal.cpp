#include "toviCliTerminal.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

namespace
{
// The terminal whose settings a signal handler puts back; -1 when none is
// changed. Only async-signal-safe calls touch these from the handler.
volatile sig_atomic_t g_nTerminal = -1;
struct termios g_Saved;

// Not SIGTSTP: a stopped command keeps the echo off, and the shell keeps
// and gives back the terminal settings of its jobs.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void restoreAndRaise(int signal)
{
    const int fd = g_nTerminal;
    if (fd >= 0)
    {
        tcsetattr(fd, TCSAFLUSH, &g_Saved);
        // The user's Enter never came: end the prompt's line.
        (void)!write(fd, "\n", 1);
    }
    ::signal(signal, SIG_DFL);
    raise(signal);
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size())
    {
        const ssize_t n = write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Holds the terminal with echo off for its lifetime, and the handlers that
// put it back on a signal.
class EchoOff
{
public:
    explicit EchoOff(int fd) : m_nFd(fd)
    {
        if (tcgetattr(fd, &g_Saved) != 0)
            return;
        struct sigaction action = {};
        action.sa_handler = restoreAndRaise;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &action, &m_Old[i]);
        struct termios quiet = g_Saved;
        quiet.c_lflag &= ~tcflag_t(ECHO | ECHOE | ECHOK);
        quiet.c_lflag |= ECHONL | ICANON;
        g_nTerminal = fd;
        if (tcsetattr(fd, TCSAFLUSH, &quiet) == 0)
            m_bChanged = true;
    }
    ~EchoOff()
    {
        if (m_bChanged)
            tcsetattr(m_nFd, TCSAFLUSH, &g_Saved);
        g_nTerminal = -1;
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &m_Old[i], nullptr);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    int m_nFd;
    bool m_bChanged = false;
    struct sigaction m_Old[std::size(kSignals)] = {};
};
} // namespace

CToviCliPassword::~CToviCliPassword()
{
    wipe();
}

void CToviCliPassword::wipe()
{
    if (!m_Text.isEmpty())
        explicit_bzero(m_Text.data(), std::size_t(m_Text.size()));
    m_Text.clear();
}

CToviCliPassword::Result CToviCliPassword::Ask(const QString& prompt)
{
    wipe();
    const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return NoTerminal;
    Result result = Failed;
    {
        EchoOff quiet(fd);
        if (writeAll(fd, prompt.toUtf8() + ' '))
        {
            // A line of up to 1023 bytes, read byte by byte so nothing beyond
            // the line is taken from the terminal.
            char line[1024];
            std::size_t length = 0;
            bool ended = false;
            while (length < sizeof line - 1)
            {
                char c = 0;
                const ssize_t n = read(fd, &c, 1);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                if (c == '\n' || c == '\r')
                {
                    ended = true;
                    break;
                }
                line[length++] = c;
            }
            if (ended)
            {
                m_Text = QByteArray(line, qsizetype(length));
                result = Ok;
            }
            explicit_bzero(line, sizeof line);
        }
    }
    close(fd);
    return result;
}
