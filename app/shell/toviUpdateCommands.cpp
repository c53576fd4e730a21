/*
 * Checks for updates by fetching the address in the Resource Center options. CToviUpdateCheck
 * judges the answer against the running version, the verdict is shown as a message, and the
 * download page is handed to opener on Yes.
 */
#include "toviUpdateCommands.h"

#include "CToviFetch.h"
#include "CToviUpdateCheck.h"
#include "CToviVersionInfo.h"
#include "toviMessageBox.h"

#include <QCoreApplication>

void toviCheckForUpdates(QWidget* parent, const QUrl& downloadPage,
                         const std::function<bool(const QUrl&)>& opener)
{
    const QUrl address = toviResCenterOptions::Read().UpdatesUrl();
    QByteArray answer;
    bool cancelled = false;
    const CToviFetch::Result result = CToviFetch::Run(
        parent, address, QCoreApplication::translate("toviUpdateCommands", "Checking for updates..."), answer,
        &cancelled);
    // A cancelled fetch shows no message at all.
    if (cancelled)
        return;
    const CToviUpdateCheck::Outcome outcome =
        CToviUpdateCheck::Evaluate(result, answer, CToviVersionInfo::GetVersionNumber());
    const int answered = toviShowMessageBox(outcome.text, QStringLiteral("Toviplan"), outcome.type);
    // Yes only counts when the outcome offers the download; an empty opener does nothing.
    if (outcome.offerDownload && answered == IDYES && opener)
        opener(downloadPage);
}
