// The part of CToviBuilderView that holds the open file: opening, closing
// (with the question to save) and saving it.

#include "CToviBuilderView.h"

#include "CToviFavorites.h"
#include "CToviHeaderBar.h"
#include "CToviHtmlCtrl.h"
#include "CToviListCtrl.h"
#include "CToviModuleData.h"
#include "CToviPropCtrl.h"
#include "toviGetLoginObject.h"
#include "toviMessageBox.h"

#include <QGuiApplication>
#include <QStackedWidget>

bool CToviBuilderView::CanLeave()
{
    // When the profile was logged out elsewhere the window goes to the login
    // page whatever is answered: the file can still be saved, not kept.
    if (m_pData && m_pData->GetLogin() != toviGetLoginObject()->GetLoginName())
    {
        // With mayCancel false the question offers only Yes/No, and a failed save still closes the
        // file.
        closeFile(false, false);
        return true;
    }
    // Otherwise Cancel or a failed save keeps the view and the file.
    return closeFile(false);
}

bool CToviBuilderView::CanClose()
{
    return CanLeave();
}

bool CToviBuilderView::OpenItem(const QString& id)
{
    // The profile's tree is built first; openItem then closes the current file.
    return ensureActive() && openItem(id);
}

QString CToviBuilderView::openName() const
{
    return m_Document.GetName();
}

bool CToviBuilderView::openItem(const QString& id)
{
    if (!closeFile(false))
        return false;
    // The installed DynVars are read on the first open only and kept for every later file.
    if (!m_bDynVarsRead)
    {
        m_Document.SetDynVars(CToviItemDocument::GetInstalledDynVars());
        m_bDynVarsRead = true;
    }
    // The old nodes and the library selection are cleared before loading.
    m_pPropCtrl->Reset();
    m_pLibraryPane->GetList()->DeselectAllItems();
    m_Document.ResetDisplayTable();
    // The labels' own names are no text for the user.
    m_Document.Model().SetCallBackValue(QStringLiteral("$SET_LABELS"), QStringLiteral("Sets"));
    m_Document.Model().SetCallBackValue(QStringLiteral("$NUTRIENT_LABELS"), QStringLiteral("Nutrients"));

    m_pHeader->SetText(IsDiet() ? tr("Loading Diet File...") : tr("Loading Workout File..."));
    // repaint draws the loading text at once, because the load below runs without returning to the
    // event loop.
    m_pHeader->repaint();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const CToviXmlDocument document = m_pData->LoadItem(id);
    // Whether the load or Read fails, the document is cleared; m_csOpenId was already emptied by
    // closeFile, so no file counts as open.
    const bool read = document.IsValid() && m_Document.Read(document);
    QGuiApplication::restoreOverrideCursor();
    if (!read)
    {
        m_Document.Clear();
        showOpenFile();
        return false;
    }
    m_Document.SetId(id);
    // The totals of a diet file are worked out, never stored.
    m_Editor.RecomputeTotals();
    // Reset after the totals are recomputed, so a file that was just opened does not count as
    // changed.
    m_Document.SetModified(false);
    m_Editor.ClearRemovedPartNames();
    m_csOpenId = id;
    m_bFromCalendar = CToviCalendarSnapshots::IsSnapshot(id);
    CToviPropModel& model = m_Document.Model();
    // Calendar entries and read-only files get no favorites.
    const QSet<QString> favorites = m_bFromCalendar || m_Document.IsReadOnly()
                                        ? QSet<QString>()
                                        : CToviFavorites(m_pData->GetLogin(), m_Type).GetNames(id);
    // Every top-level node is expanded, and each part whose name is among this file's favorites
    // gets the favorite icon.
    for (int row = 0; row < model.rowCount(); ++row)
    {
        const QModelIndex top = model.index(row, 0);
        m_pPropCtrl->ExpandBranch(top);
        if (top.data(CToviPropModel::NodeKindRole).toInt() == PropNodePart &&
            favorites.contains(model.GetItemData(top).csName))
            model.SetFavoriteIcon(top, true);
    }
    showOpenFile();
    emit openItemChanged(m_csOpenId);
    return true;
}

bool CToviBuilderView::closeFile(bool force, bool mayCancel)
{
    // With no file open, closing always succeeds.
    if (!IsFileOpen())
        return true;
    if (m_Document.IsModified() && !force)
    {
        const int answer = toviShowMessageBox(
            tr("\"%1\" has changed. Do you want to save your changes?").arg(openName()),
            QStringLiteral("Toviplan"), (mayCancel ? MB_YESNOCANCEL : MB_YESNO) | MB_ICONQUESTION);
        if (answer == IDCANCEL && mayCancel)
            return false;
        QString why;
        if (answer == IDYES && !saveFile(why))
        {
            warn(tr("The file could not be saved.") +
                 (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why));
            // When the file must close, a failed save is reported and the changes are dropped.
            if (mayCancel)
                return false;
        }
    }
    // From here on the file is dropped whether or not it was saved, and listeners get an empty id.
    m_csOpenId.clear();
    m_bFromCalendar = false;
    m_pPropCtrl->Reset();
    m_Document.Clear();
    m_Editor.ClearRemovedPartNames();
    showOpenFile();
    emit openItemChanged(QString());
    return true;
}

bool CToviBuilderView::saveFile(QString& why)
{
    const QString text = m_Document.GetXML();
    bool saved = false;
    // Calendar entries are stored by id through the module data; other files are written by the
    // document to their item path, and an empty path counts as a failure.
    if (CToviCalendarSnapshots::IsSnapshot(m_csOpenId))
        saved = m_pData->SaveItem(m_csOpenId, text);
    else
    {
        const QString path = m_pData->GetItemPath(m_csOpenId);
        saved = !path.isEmpty() && m_Document.Save(path, &why);
    }
    if (!saved)
    {
        // A reason from Save comes before the module data's last error.
        if (why.isEmpty())
            why = m_pData->GetLastError();
        return false;
    }
    // The favorites of deleted parts go with them; a favorites file that
    // cannot be changed keeps them, as it keeps everything.
    if (!CToviCalendarSnapshots::IsSnapshot(m_csOpenId))
        CToviFavorites(m_pData->GetLogin(), m_Type).RemoveNames(m_csOpenId, m_Editor.GetRemovedPartNames());
    // The modified flag and the removed part names are cleared only after the file has been
    // written.
    m_Document.SetModified(false);
    m_Editor.ClearRemovedPartNames();
    showOpenFile();
    return true;
}

void CToviBuilderView::showOpenFile()
{
    const bool open = IsFileOpen();
    m_pHeader->SetText(open ? openName() : (IsDiet() ? tr("Diet Files") : tr("Workout Files")));
    m_pHeader->ShowCloseButton(open);
    // Without an open file the stack shows the information page.
    m_pStack->setCurrentWidget(open ? m_pEditPane : static_cast<QWidget*>(m_pInfo));
}

void CToviBuilderView::onValueEdited()
{
    if (IsFileOpen())
        showOpenFile();
}
