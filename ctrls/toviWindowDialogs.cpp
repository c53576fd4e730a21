#include "toviWindowDialogs.h"

#include "CToviProfileLock.h"
#include "CToviRng.h"
#include "toviFileDialog.h"
#include "toviInputDialog.h"
#include "toviMessageBox.h"
#include "toviThemeIcon.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QThread>

namespace
{
QMessageBox::StandardButton buttonFor(int answer)
{
    switch (answer)
    {
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDABORT:
        return QMessageBox::Abort;
    case IDRETRY:
        return QMessageBox::Retry;
    case IDIGNORE:
        return QMessageBox::Ignore;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

// The desktop's picture of a box's kind; null for a box without one.
QIcon iconFor(unsigned type)
{
    switch (type & MB_ICONMASK)
    {
    case MB_ICONSTOP:
        return toviThemeIcon(QStringLiteral("dialog-error"));
    case MB_ICONQUESTION:
        return toviThemeIcon(QStringLiteral("dialog-question"));
    case MB_ICONWARNING:
        return toviThemeIcon(QStringLiteral("dialog-warning"));
    case MB_ICONINFORMATION:
        return toviThemeIcon(QStringLiteral("dialog-information"));
    default:
        return {};
    }
}

int showMessageBox(const toviMessageBoxRequest& request)
{
    QMessageBox box(QMessageBox::NoIcon, request.caption, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Qt's own pictures of the kinds are the old bitmaps; the theme's (or the
    // shipped) icon of the same name looks like the rest of the desktop.
    if (const QIcon icon = iconFor(request.type); !icon.isNull())
    {
        const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        box.setIconPixmap(icon.pixmap(QSize(size, size), box.devicePixelRatio()));
    }
    if (request.type & MB_PLAINTEXT)
        box.setTextFormat(Qt::PlainText);
    const QList<int> answers = toviMessageBoxAnswers(request.type);
    for (const int answer : answers)
        box.addButton(buttonFor(answer));
    box.setDefaultButton(buttonFor(toviMessageBoxDefaultAnswer(request.type)));
    const auto chosen = QMessageBox::StandardButton(box.exec());
    for (const int answer : answers)
        if (buttonFor(answer) == chosen)
            return answer;
    // Closed with Escape or the title bar: Cancel where the box has it (never
    // No when it offers Cancel: a "save changes?" box must not discard them),
    // else No, else its only button.
    for (const int fallback : {IDCANCEL, IDNO})
        if (answers.contains(fallback))
            return fallback;
    return answers.first();
}

QString showFileDialog(const toviFileDialogRequest& request)
{
    QFileDialog dialog(request.parent, request.caption, request.directory);
    switch (request.kind)
    {
    case toviFileDialogSave:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    case toviFileDialogDirectory:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        break;
    case toviFileDialogOpenFiles:
        dialog.setFileMode(QFileDialog::ExistingFiles);
        break;
    default:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    }
    if (!request.filter.isEmpty() && request.kind != toviFileDialogDirectory)
        dialog.setNameFilter(request.filter);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    if (request.kind == toviFileDialogOpenFiles)
        return chosen.join(QLatin1Char('\n'));
    return chosen.isEmpty() ? QString() : chosen.first();
}

std::optional<QString> showInputDialog(const toviInputRequest& request)
{
    QInputDialog dialog(request.parent ? request.parent : QApplication::activeWindow());
    dialog.setWindowTitle(request.caption);
    dialog.setLabelText(request.label);
    dialog.setTextValue(request.text);
    if (request.maxLength > 0)
        if (auto* edit = dialog.findChild<QLineEdit*>())
            edit->setMaxLength(request.maxLength);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

// Only where the platform reports the global pointer position at any time:
// offscreen and minimal have no pointer, and Wayland tells a client the
// position only over its own windows, so waiting for a move could never end.
std::optional<QPoint> pointerPosition()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return std::nullopt;
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && platform != QLatin1String("windows") &&
        platform != QLatin1String("cocoa"))
        return std::nullopt;
    return QCursor::pos();
}
} // namespace

void toviInstallWindowDialogs()
{
    toviInstallPlainButtons();
    toviSetMessageBoxPresenter(showMessageBox);
    toviSetFileDialogPresenter(showFileDialog);
    toviSetInputPresenter(showInputDialog);
    CToviRng::SetCursorSource(pointerPosition);
    // Waiting for another writer of the profile shows the wait cursor.
    CToviProfileLock::SetWaitHook(
        [](bool waiting)
        {
            if (!qApp || QThread::currentThread() != qApp->thread())
                return;
            if (waiting)
                QApplication::setOverrideCursor(Qt::WaitCursor);
            else
                QApplication::restoreOverrideCursor();
        });
}
