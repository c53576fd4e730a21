#include "CToviDayTimer.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace
{
// A timer of the wall clock ten years ahead that the kernel cancels
// whenever the clock is set (also on waking from sleep): its descriptor
// becomes readable then, and only then. Set again after each notice. (A
// fixed date would one day lie in the past, and the timer would then fire
// without end.)
bool setClockWatch(int fd)
{
    timespec now{};
    if (clock_gettime(CLOCK_REALTIME, &now) != 0)
        return false;
    itimerspec far{};
    far.it_value.tv_sec = now.tv_sec + time_t(10) * 365 * 24 * 60 * 60;
    return timerfd_settime(fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr) == 0;
}
} // namespace

CToviDayTimer::CToviDayTimer(QObject* parent) : QObject(parent), m_pTimer(new QTimer(this))
{
    m_Now = [] { return QDateTime::currentDateTime(); };
    // Precise: a coarse timer may fire a little before midnight.
    m_pTimer->setTimerType(Qt::PreciseTimer);
    m_pTimer->setSingleShot(true);
    connect(m_pTimer, &QTimer::timeout, this, &CToviDayTimer::Check);
    m_Today = m_Now().date();
    arm();
    watchClockChanges();
}

CToviDayTimer::~CToviDayTimer()
{
    if (m_nClockFd >= 0)
        ::close(m_nClockFd);
}

void CToviDayTimer::SetClock(Clock now)
{
    m_Now = std::move(now);
    Check();
}

void CToviDayTimer::Check()
{
    const QDate today = m_Now().date();
    arm();
    if (today == m_Today)
        return;
    m_Today = today;
    emit dateChanged(today);
}

qint64 CToviDayTimer::MsToNextMidnight(const QDateTime& now)
{
    // In now's own time: a day of a summer time change is 23 or 25 hours long.
    QDateTime midnight = now;
    midnight.setDate(now.date().addDays(1));
    midnight.setTime(QTime(0, 0));
    return qMax<qint64>(1, now.msecsTo(midnight));
}

void CToviDayTimer::arm()
{
    // A day is less than the most a timer takes (24.8 days); one more
    // millisecond so that midnight has surely passed when it fires.
    m_nArmedMs = int(MsToNextMidnight(m_Now()) + 1);
    m_pTimer->start(m_nArmedMs);
}

void CToviDayTimer::watchClockChanges()
{
    m_nClockFd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_nClockFd < 0)
        return;
    if (!setClockWatch(m_nClockFd))
    {
        ::close(m_nClockFd);
        m_nClockFd = -1;
        return;
    }
    m_pClockNotifier = new QSocketNotifier(m_nClockFd, QSocketNotifier::Read, this);
    connect(m_pClockNotifier, &QSocketNotifier::activated, this, &CToviDayTimer::onClockChanged);
}

void CToviDayTimer::onClockChanged()
{
    // The read fails with ECANCELED and clears the notice.
    quint64 expirations = 0;
    while (::read(m_nClockFd, &expirations, sizeof expirations) < 0 && errno == EINTR)
    {
    }
    setClockWatch(m_nClockFd);
    Check();
}
