/*
 * Builds and runs the backup and restore dialog. One widget tree is laid out once, and the
 * constructor hides the controls the chosen mode does not use. In restore mode OpenBackup must run
 * first to fill m_csBackupPath, which restoreBackup opens and checks again before restoring. Both
 * actions hand onProgress to CToviBackup as a callback; it moves the bar and the status line and
 * pumps events, while setBusy disables the buttons and reject and closeEvent refuse to close.
 */
#include "CToviBackupDlg.h"

#include "CToviPathBuilder.h"
#include "CToviSecureEdit.h"
#include "toviFileDialog.h"
#include "toviMessageBox.h"
#include "toviReadableCodes.h"
#include "toviUtils.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Progress reports that arrive within this many milliseconds of the last repaint do not pump
// events, unless they start an item or finish the work.
constexpr int kRepaintMs = 50;

// Every explanatory text wraps, so under the fixed-size layout it makes the dialog taller rather
// than wider.
QLabel* makeText(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}
} // namespace

CToviBackupDlg::CToviBackupDlg(Mode mode, const QString& login, QWidget* parent)
    : QDialog(parent), m_Mode(mode), m_csLogin(login)
{
    setModal(true);
    setObjectName(QStringLiteral("backupRestore"));
    setWindowTitle(tr("Backup / Restore")); // the template's caption, replaced by each mode

    m_pGroup = new QGroupBox(this);
    m_pGroup->setObjectName(QStringLiteral("group"));
    m_pBackupText =
        makeText(tr("A backup saves every file of your profile (options, workout and diet files, calendar, "
                    "photo albums and statistics) into one file. Select the folder where the backup file "
                    "is to be created, then click Generate Backup."),
                 "backupText", m_pGroup);
    m_pRestoreText =
        makeText(tr("Restoring a backup replaces all the current files of the profile with the files "
                    "stored in the backup. Enter the profile's current password, then click Restore Backup."),
                 "restoreText", m_pGroup);
    m_pFolderLabel = makeText(tr("Select the destination folder:"), "folderLabel", m_pGroup);
    m_pFolder = new QLineEdit(m_pGroup);
    m_pFolder->setObjectName(QStringLiteral("folder"));
    m_pFolder->setMinimumWidth(280);
    m_pBrowse = new QPushButton(tr("&Browse"), m_pGroup);
    m_pBrowse->setObjectName(QStringLiteral("browse"));
    m_pBrowse->setAutoDefault(false);
    m_pInfoGroup = new QGroupBox(m_pGroup);
    m_pInfoGroup->setObjectName(QStringLiteral("infoGroup"));
    m_pInfoText = makeText({}, "infoText", m_pInfoGroup);
    m_pPasswordLabel = makeText(tr("Please enter the profile password:"), "passwordLabel", m_pGroup);
    m_pPassword = new CToviSecureEdit(m_pGroup);
    m_pPassword->setObjectName(QStringLiteral("password"));

    m_pAction = new QPushButton(this);
    m_pAction->setObjectName(QStringLiteral("action"));
    m_pAction->setAutoDefault(false);
    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName(QStringLiteral("progress"));
    m_pProgress->setTextVisible(false);
    // A range of 0 to 1 at value 0 shows an empty bar until the first Processing or Extracting
    // report brings the file count.
    m_pProgress->setRange(0, 1);
    m_pProgress->setValue(0);
    m_pStatus = new QLabel(this);
    m_pStatus->setObjectName(QStringLiteral("status"));
    m_pStatus->setMinimumWidth(360);
    m_pStatus->setTextFormat(Qt::PlainText);
    // A long path or error is cut rather than widening the dialog; the tool
    // tip keeps it whole.
    m_pStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_pClose = new QPushButton(tr("Close"), this);
    m_pClose->setObjectName(QStringLiteral("close"));
    m_pClose->setDefault(true);

    auto* infoLayout = new QVBoxLayout(m_pInfoGroup);
    infoLayout->addWidget(m_pInfoText);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_pFolder, 1);
    folderRow->addWidget(m_pBrowse);
    auto* groupLayout = new QVBoxLayout(m_pGroup);
    groupLayout->addWidget(m_pBackupText);
    groupLayout->addWidget(m_pRestoreText);
    groupLayout->addWidget(m_pFolderLabel);
    groupLayout->addLayout(folderRow);
    groupLayout->addWidget(m_pInfoGroup);
    groupLayout->addWidget(m_pPasswordLabel);
    groupLayout->addWidget(m_pPassword);
    auto* actionRow = new QHBoxLayout;
    actionRow->addStretch(1);
    actionRow->addWidget(m_pAction);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(m_pClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pGroup);
    layout->addLayout(actionRow);
    layout->addWidget(m_pProgress);
    layout->addWidget(m_pStatus);
    layout->addLayout(closeRow);
    // SetFixedSize keeps the dialog at its size hint, so hiding the other mode's widgets below
    // shrinks it to what this mode shows.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    if (m_Mode == BackupMode)
    {
        setWindowTitle(tr("Profile Backup - %1").arg(m_csLogin));
        m_pGroup->setTitle(tr("Backup Options"));
        m_pAction->setText(tr("Generate Backup"));
        m_pRestoreText->hide();
        m_pInfoGroup->hide();
        m_pPasswordLabel->hide();
        m_pPassword->hide();
        m_pFolder->clear();
    }
    else
    {
        setWindowTitle(tr("Restore Backup"));
        m_pGroup->setTitle(tr("Information"));
        m_pAction->setText(tr("Restore Backup"));
        m_pBackupText->hide();
        m_pFolder->hide();
        m_pBrowse->hide();
        m_pFolderLabel->hide();
        // Only restore mode uses the password field, so only restore mode initialises it.
        m_pPassword->InitializeSecurity();
    }

    // Lambdas are used because OnBrowse and OnAction are plain protected methods, not slots.
    connect(m_pBrowse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(m_pAction, &QPushButton::clicked, this, [this] { OnAction(); });
    // Close accepts the dialog; Escape goes through the reject override instead, which refuses
    // while the work runs.
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::accept);
}

CToviBackupDlg::~CToviBackupDlg() = default;

bool CToviBackupDlg::OpenBackup()
{
    // Backup mode has no file to open, so false tells the caller not to show the dialog.
    if (m_Mode != RestoreMode)
        return false;
    const QString path =
        toviGetOpenFileName(this, tr("Open"), {}, tr("Backup Files (*.pbk)|*.pbk|"), QStringLiteral(".pbk"));
    // An empty path means the file dialog was cancelled, and no warning is shown then.
    if (path.isEmpty())
        return false;
    CToviBackup backup;
    CToviBackupInfo info;
    // Any result other than Ok is shown as a warning with that result's message, and
    // m_csBackupPath stays unchanged.
    CToviBackup::Result result = backup.OpenToRestore(path, info);
    if (result != CToviBackup::Ok)
    {
        toviMessageBox(MB_OK | MB_ICONWARNING, CToviBackup::GetMessage(result));
        return false;
    }
    m_csBackupPath = path;
    m_Info = info;
    // The folder field is hidden in restore mode; here it holds the profile's path, and it is
    // cleared after a successful restore.
    m_pFolder->setText(CToviPathBuilder::GetProfilePath(info.login));
    m_pInfoGroup->setTitle(tr("Profile: %1").arg(info.login));
    const QLocale locale = QLocale::system();
    // The label shows "Backup Created:" on one line, then the date in the long system format, a
    // space and the time in the short format.
    m_pInfoText->setText(tr("Backup Created:\n") + locale.toString(info.created.date(), QLocale::LongFormat) +
                         QLatin1Char(' ') + locale.toString(info.created.time(), toviGetShortTimeFormat()));
    m_pPassword->setFocus();
    return true;
}

void CToviBackupDlg::reject()
{
    // Escape and the window's close button both lead here; while busy they are ignored, so the
    // dialog stays open until the work returns.
    if (!m_bBusy)
        QDialog::reject();
}

void CToviBackupDlg::closeEvent(QCloseEvent* event)
{
    if (m_bBusy)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void CToviBackupDlg::OnBrowse()
{
    const QString folder = toviGetExistingDirectory(this, tr("Select Folder:"), m_pFolder->text());
    if (!folder.isEmpty())
        m_pFolder->setText(folder);
    m_pBrowse->setFocus();
}

void CToviBackupDlg::OnAction()
{
    // A second run cannot start while one is in progress.
    if (m_bBusy)
        return;
    if (m_Mode == BackupMode)
        generateBackup();
    else
        restoreBackup();
}

void CToviBackupDlg::putStatus(const QString& text)
{
    m_pStatus->setText(text);
    // The tool tip keeps the whole text, because the label's Ignored width policy may cut it.
    m_pStatus->setToolTip(text);
}

void CToviBackupDlg::setBusy(bool busy)
{
    m_bBusy = busy;
    m_pAction->setEnabled(!busy);
    m_pBrowse->setEnabled(!busy);
    m_pClose->setEnabled(!busy);
    m_pFolder->setReadOnly(busy);
    m_pPassword->setReadOnly(busy);
    // The repaint clock starts with the work, so onProgress measures its interval from here.
    m_Repaint.start();
}

bool CToviBackupDlg::onProgress(const CToviBackupProgress& progress)
{
    // Every report that begins an item (done == 0) repaints at once; reports inside an item wait
    // for kRepaintMs.
    bool repaint = progress.done == 0;
    switch (progress.stage)
    {
    case CToviBackupProgress::Preparing:
        break;
    case CToviBackupProgress::Reading:
        if (progress.done == 0)
            putStatus(tr("Reading %1").arg(CToviReadableCodes::ProfilePath(progress.path)));
        break;
    case CToviBackupProgress::Processing:
    case CToviBackupProgress::Extracting:
        if (progress.done == 0)
        {
            // The count comes with each item's first report, and the range changes only when the
            // count differs.
            if (m_pProgress->maximum() != progress.count)
                m_pProgress->setRange(0, progress.count);
            m_pProgress->setValue(progress.index);
            putStatus((progress.stage == CToviBackupProgress::Processing ? tr("Processing %1")
                                                                         : tr("Extracting %1"))
                          .arg(CToviReadableCodes::ProfilePath(progress.path)));
        }
        else if (progress.done == progress.total)
            m_pProgress->setValue(progress.index + 1);
        break;
    case CToviBackupProgress::Finishing:
        // Finishing fills the bar and always repaints, so the full bar is seen before the result
        // box appears.
        m_pProgress->setValue(m_pProgress->maximum());
        repaint = true;
        break;
    }
    // Keep the window painted; the user's input waits until the work ends.
    if (repaint || m_Repaint.elapsed() >= kRepaintMs)
    {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_Repaint.restart();
    }
    // Every path returns true, so the backup or restore always goes on; the dialog offers no
    // cancel.
    return true;
}

void CToviBackupDlg::generateBackup()
{
    // Only emptiness is checked here; whether the folder exists or can be written is left to
    // CToviBackup::Backup.
    const QString folder = m_pFolder->text().trimmed();
    if (folder.isEmpty())
    {
        toviMessageBox(MB_OK | MB_ICONWARNING, tr("Please select a destination folder."));
        return;
    }
    const QString target = CToviBackup::GetBackupFileName(folder, m_csLogin, QDateTime::currentDateTime());
    putStatus(tr("Preparing data..."));
    // The dialog is marked busy before Backup starts, because the callback pumps events during the
    // call.
    setBusy(true);
    CToviBackup backup;
    const CToviBackup::Result result =
        backup.Backup(m_csLogin, target, [this](const CToviBackupProgress& p) { return onProgress(p); });
    // Busy is cleared whatever the result, so the dialog can be used again or closed.
    setBusy(false);
    // Success resets the folder and the bar for another backup; NoProfile only clears the status
    // line, and other failures keep the detailed error there.
    if (result == CToviBackup::Ok)
    {
        toviMessageBox(MB_OK | MB_ICONINFORMATION, CToviBackup::GetBackupDoneText(target));
        m_pFolder->clear();
        m_pProgress->setRange(0, 1);
        m_pProgress->setValue(0);
    }
    else if (result == CToviBackup::NoProfile)
        putStatus({});
    else
    {
        // The status line keeps the detailed error, while the box shows the result's general
        // message.
        putStatus(backup.GetErrorString());
        toviMessageBox(MB_OK | MB_ICONWARNING, CToviBackup::GetMessage(result));
        m_pProgress->setValue(0);
    }
}

void CToviBackupDlg::restoreBackup()
{
    // The backup chosen in OpenBackup is opened again, so a file that has become unreadable since
    // then is reported and the dialog closed.
    CToviBackup backup;
    CToviBackupInfo info;
    CToviBackup::Result result = backup.Open(m_csBackupPath, info);
    if (result != CToviBackup::Ok)
    {
        toviMessageBox(MB_OK | MB_ICONWARNING, CToviBackup::GetMessage(result));
        QDialog::reject();
        return;
    }
    // A zero size or no content both count as empty; OnDelete then clears the field for another
    // try.
    if (m_pPassword->GetContentSize() == 0 || !m_pPassword->GetContent())
    {
        toviMessageBox(MB_OK | MB_ICONWARNING, tr("The password field is empty. Please enter a password."));
        m_pPassword->OnDelete();
        return;
    }
    // Profile and password are checked before the question below, so a wrong password is turned
    // away without asking.
    result = backup.CheckProfile(info, m_pPassword->GetContent());
    // Unknown and logged-in profiles close the dialog because no other password can help; other
    // failures clear the field and keep the dialog open.
    if (result == CToviBackup::UnknownProfile)
    {
        toviMessageBox(MB_OK | MB_ICONWARNING, tr("Error. Could not find the existing profile."));
        QDialog::reject();
        return;
    }
    if (result == CToviBackup::LoggedIn)
    {
        toviMessageBox(MB_OK | MB_ICONWARNING, CToviBackup::GetMessage(result));
        QDialog::reject();
        return;
    }
    if (result != CToviBackup::Ok)
    {
        toviMessageBox(MB_OK | MB_ICONWARNING, CToviBackup::GetMessage(result));
        m_pPassword->OnDelete();
        return;
    }
    // Answering No leaves the password in the field and the dialog open.
    if (toviMessageBox(MB_YESNO | MB_ICONQUESTION,
                       tr("Are you sure you want to restore '%1' from this backup?").arg(info.login)) !=
        IDYES)
        return;

    putStatus(tr("Reading data..."));
    setBusy(true);
    result = backup.RestoreProfile(m_csBackupPath, m_pPassword->GetContent(),
                                   [this](const CToviBackupProgress& p) { return onProgress(p); });
    setBusy(false);
    if (result == CToviBackup::Ok)
    {
        toviMessageBox(MB_OK | MB_ICONINFORMATION, CToviBackup::GetRestoreDoneText());
        m_pFolder->clear();
        // After a successful restore there is nothing more to do, so the dialog is accepted.
        accept();
        return;
    }
    putStatus(backup.GetErrorString());
    m_pProgress->setValue(0);
    if (result == CToviBackup::UnknownProfile)
        toviMessageBox(MB_OK | MB_ICONWARNING, tr("Error. Could not find the existing profile."));
    else
        toviMessageBox(MB_OK | MB_ICONWARNING, CToviBackup::GetMessage(result));
    // Password results keep the dialog open for another try; unreadable or invalid files and
    // unknown or logged-in profiles close it; any other failure leaves it open with the error in
    // the status line.
    if (result == CToviBackup::WrongPassword || result == CToviBackup::EmptyPassword)
        m_pPassword->OnDelete();
    else if (result == CToviBackup::CannotRead || result == CToviBackup::Invalid ||
             result == CToviBackup::UnknownProfile || result == CToviBackup::LoggedIn)
        QDialog::reject();
}
