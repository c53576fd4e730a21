#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class CMainFrame;
class QLockFile;

// The program's start-up and lifetime: one instance per user session, a
// clock this program can work with, a data folder, the settings, then the
// main window. The window lives as long as this object.
class CToviApp : public QObject
{
    Q_OBJECT

public:
    enum StartResult
    {
        Started,        // the window is shown
        AlreadyRunning, // another instance runs: end silently
        ClockRefused,   // the user was told; end
        NoDataFolder,   // the user was told; end
    };

    explicit CToviApp(QObject* parent = nullptr);
    ~CToviApp() override;

    // Runs the start-up steps in order; anything but Started means the
    // program ends (a second instance with exit code 0, without a word).
    StartResult InitInstance();

    // The window once started; null before and after a refused start.
    CMainFrame* GetMainFrame() const { return m_pFrame.get(); }

    // Where "now" comes from for the clock check (tests); the system clock
    // by default.
    void SetClock(std::function<QDateTime()> now) { m_Now = std::move(now); }

    // The first and last moments the program accepts, both included.
    static QDateTime FirstValidTime();
    static QDateTime LastValidTime();
    static bool IsClockCompatible(const QDateTime& now);

    // The single-instance lock: in the user's runtime folder, else in a
    // folder of the user's own under the temporary folder.
    static QString GetLockFilePath();

private:
    void exitOnLoginPage();

    std::function<QDateTime()> m_Now;
    std::unique_ptr<QLockFile> m_pLock;
    std::unique_ptr<CMainFrame> m_pFrame;
};
