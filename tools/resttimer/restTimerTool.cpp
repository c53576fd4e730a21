// Rest timer: counts down the rest between sets from a preset or a time of
// one's own, with start, pause and reset; at zero it beeps and comes to the
// front. It stays on top of the other windows.

#include "restTimerMath.h"
#include "toviToolKit.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// Settings prefix; the last chosen length is stored under "RestTimer/seconds".
const QString kTool = QStringLiteral("RestTimer");

class RestTimerDialog : public QDialog
{
    Q_DECLARE_TR_FUNCTIONS(RestTimerDialog)

public:
    explicit RestTimerDialog(QWidget* parent) : QDialog(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    {
        setObjectName(QStringLiteral("restTimerDialog"));
        setWindowTitle(tr("Rest Timer"));
        auto* layout = new QVBoxLayout(this);

        m_pTime = new QLabel(this);
        m_pTime->setObjectName(QStringLiteral("timeLabel"));
        m_pTime->setAlignment(Qt::AlignCenter);
        QFont big = m_pTime->font();
        // The time label uses four times the normal point size, in bold.
        big.setPointSize(big.pointSize() * 4);
        big.setBold(true);
        m_pTime->setFont(big);
        layout->addWidget(m_pTime);
        m_pStatus = new QLabel(this);
        m_pStatus->setObjectName(QStringLiteral("statusLabel"));
        m_pStatus->setAlignment(Qt::AlignCenter);
        layout->addWidget(m_pStatus);

        auto* presets = new QGridLayout;
        // Shown formatted as buttons, e.g. 90 is labelled "1:30".
        const int lengths[] = {30, 60, 90, 120, 180};
        int column = 0;
        for (int seconds : lengths)
        {
            auto* button = new QPushButton(QString::fromStdString(toviTimerFormat(seconds)), this);
            button->setObjectName(QStringLiteral("preset%1").arg(seconds));
            // seconds is captured by value, so each button sets its own length.
            connect(button, &QPushButton::clicked, this, [this, seconds] { setLength(seconds); });
            presets->addWidget(button, 0, column++);
        }
        layout->addLayout(presets);

        auto* custom = new QHBoxLayout;
        custom->addWidget(new QLabel(tr("Custom (m:ss):"), this));
        m_pCustom = new QLineEdit(this);
        m_pCustom->setObjectName(QStringLiteral("customEdit"));
        m_pCustom->setMaxLength(8);
        custom->addWidget(m_pCustom);
        auto* set = new QPushButton(tr("Set"), this);
        set->setObjectName(QStringLiteral("setButton"));
        connect(set, &QPushButton::clicked, this, &RestTimerDialog::setCustom);
        connect(m_pCustom, &QLineEdit::returnPressed, this, &RestTimerDialog::setCustom);
        custom->addWidget(set);
        layout->addLayout(custom);

        auto* controls = new QHBoxLayout;
        m_pStart = new QPushButton(this);
        m_pStart->setObjectName(QStringLiteral("startButton"));
        connect(m_pStart, &QPushButton::clicked, this, &RestTimerDialog::startOrPause);
        controls->addWidget(m_pStart);
        auto* reset = new QPushButton(tr("Reset"), this);
        reset->setObjectName(QStringLiteral("resetButton"));
        connect(reset, &QPushButton::clicked, this,
                [this]
                {
                    // Back to the full length and stopped; showStatus refreshes the time and the
                    // Start label.
                    m_Countdown.Reset();
                    showStatus(QString());
                });
        controls->addWidget(reset);
        layout->addLayout(controls);
        toviToolCloseButton(this, layout);

        // Polls five times a second. The time passed is taken from m_Clock, not from this
        // interval, so a late timeout does not slow the countdown.
        m_pTicker = new QTimer(this);
        m_pTicker->setInterval(200);
        connect(m_pTicker, &QTimer::timeout, this, &RestTimerDialog::tick);

        // A stored length outside 1 second to just under 24 hours falls back to 90.
        const int last = toviToolSettings().value(kTool + QStringLiteral("/seconds"), 90).toInt();
        m_Countdown.Set(last > 0 && last < 24 * 3600 ? last : 90);
        showStatus(QString());
    }

private:
    // Stops ticking, resets the countdown to the new full length and stores it as the next
    // default.
    void setLength(int seconds)
    {
        m_pTicker->stop();
        m_Countdown.Set(seconds);
        toviToolSettings().setValue(kTool + QStringLiteral("/seconds"), seconds);
        showStatus(QString());
    }

    // Parse gives -1 for bad text and 0 is rejected as well, so both show the hint; "1:30" sets 90
    // seconds.
    void setCustom()
    {
        const int seconds = toviTimerParse(m_pCustom->text().trimmed().toStdString());
        if (seconds <= 0 || seconds >= 24 * 3600)
        {
            showStatus(tr("Enter a time such as 1:30 (minutes and seconds)."));
            return;
        }
        setLength(seconds);
    }

    void startOrPause()
    {
        if (m_Countdown.IsRunning())
        {
            m_Countdown.Pause();
            m_pTicker->stop();
            showStatus(tr("Paused"));
            return;
        }
        m_Countdown.Start();
        // Restarting the clock here keeps the first tick from counting the time spent paused.
        m_Clock.start();
        m_pTicker->start();
        showStatus(QString());
    }

    void tick()
    {
        // restart returns the milliseconds since the last tick or Start and begins the next
        // interval.
        const int elapsed = int(m_Clock.restart());
        if (m_Countdown.Advance(elapsed))
        {
            m_pTicker->stop();
            showStatus(tr("Time's up!"));
            // At zero the window beeps, is restored if minimised and is brought to the front.
            QApplication::beep();
            showNormal();
            raise();
            activateWindow();
            return;
        }
        // Redraws the time while keeping the current status text.
        showStatus(m_pStatus->text());
    }

    void showStatus(const QString& status)
    {
        // SecondsLeft rounds up, so "0:01" stays until the very end.
        m_pTime->setText(QString::fromStdString(toviTimerFormat(m_Countdown.SecondsLeft())));
        m_pStatus->setText(status);
        m_pStart->setText(m_Countdown.IsRunning() ? tr("Pause") : tr("Start"));
    }

    toviCountdown m_Countdown;
    // Measures the real time between ticks for Advance.
    QElapsedTimer m_Clock;
    QTimer* m_pTicker = nullptr;
    QLabel* m_pTime = nullptr;
    QLabel* m_pStatus = nullptr;
    QLineEdit* m_pCustom = nullptr;
    QPushButton* m_pStart = nullptr;
};
} // namespace

TOVI_TOOL_ENTRY_POINTS(RestTimerDialog, QT_TRANSLATE_NOOP("toviTools", "Rest Timer"),
                       QT_TRANSLATE_NOOP("toviTools", "Counts down the rest between sets and beeps at zero."))
