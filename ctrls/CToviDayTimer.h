#pragma once

#include "toviCtrlsGlobal.h"

#include <QDate>
#include <QDateTime>
#include <QObject>

#include <functional>

class QSocketNotifier;
class QTimer;

// Says when the local date changes, without waking up in between: one
// single-shot timer set to the next local midnight, set again each time it
// fires. The system clock being set (by hand or by time synchronisation) and
// the machine waking from sleep are heard from the kernel, so the date is
// checked then too and the timer set anew.
//
// A time zone change of the system is not heard: the date then moves at the
// next check.
class TOVICTRLS_EXPORT CToviDayTimer : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    explicit CToviDayTimer(QObject* parent = nullptr);
    ~CToviDayTimer() override;

    // The local date when last checked.
    QDate Today() const { return m_Today; }

    // Where "now" comes from (tests); the system clock by default. Checks
    // the date at once.
    void SetClock(Clock now);

    // The milliseconds the timer was last set to (from the moment it was
    // set to the next midnight).
    int ArmedMs() const { return m_nArmedMs; }

    // What the timer and the clock changes do: reads the date, says so when
    // it has changed and sets the timer to the next midnight.
    void Check();

    // The milliseconds from now to the next local midnight (at least 1).
    static qint64 MsToNextMidnight(const QDateTime& now);

signals:
    void dateChanged(const QDate& today);

private:
    void watchClockChanges();
    void onClockChanged();
    void arm();

    Clock m_Now;
    QDate m_Today;
    QTimer* m_pTimer;
    int m_nArmedMs = -1;
    int m_nClockFd = -1;
    QSocketNotifier* m_pClockNotifier = nullptr;
};
