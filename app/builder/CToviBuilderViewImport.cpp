// The imports of CToviBuilderView: transfer files (".tvp") into "[Inbox]",
// from the Import... command or dropped on the main window, and templates
// (plain XML) under "Templates".

#include "CToviBuilderView.h"

#include "CToviModuleData.h"
#include "CToviTransferFile.h"
#include "toviFileDialog.h"
#include "toviMessageBox.h"

#include <QFileInfo>

namespace
{
void inform(const QString& text)
{
    toviShowMessageBox(text, QStringLiteral("Toviplan"), MB_OK | MB_ICONINFORMATION);
}
} // namespace

void CToviBuilderView::onImport()
{
    const QString path = toviGetOpenFileName(this, tr("Open"), {}, tr("Toviplan Files (*.tvp)|*.tvp|"),
                                             QStringLiteral(".tvp"));
    if (!path.isEmpty())
        ImportTransferFile(path);
}

bool CToviBuilderView::ImportTransferFile(const QString& path, bool dropped)
{
    // ensureActive loads the profile's module data when needed and returns false while nobody is
    // logged in, so m_pData is never used before it exists.
    if (!ensureActive())
        return false;
    QStringList messages;
    // An empty id means the import failed, and messages then holds the reasons.
    const QString id = CToviTransferFile::Import(*m_pData, path, messages);
    if (id.isEmpty())
    {
        // Each reason gets its own warning rather than one joined text.
        for (const QString& message : std::as_const(messages))
            warn(message);
        return false;
    }
    showAddedFile(id, false);
    // A dropped file is reported by its full path, while a menu import is reported by the bare
    // file name.
    inform(dropped ? CToviTransferFile::DroppedText(path, m_Type)
                   : CToviTransferFile::ImportedText(QFileInfo(path).fileName(), m_Type));
    return true;
}

void CToviBuilderView::onImportTemplate()
{
    const QString path = toviGetOpenFileName(this, tr("Open"), {}, tr("Template Files (*.xml)|*.xml|"),
                                             QStringLiteral(".xml"));
    if (path.isEmpty())
        return;
    QStringList messages;
    const QString id = CToviTransferFile::ImportTemplate(*m_pData, path, messages);
    if (id.isEmpty())
    {
        for (const QString& message : std::as_const(messages))
            warn(message);
        return;
    }
    showAddedFile(id, false);
    inform(CToviTransferFile::TemplateImportedText());
}

bool CToviBuilderView::InstallTemplate(const QByteArray& xml, QStringList& messages)
{
    // Cleared first so the caller sees only this call's messages, even on the early return when
    // inactive.
    messages.clear();
    if (!ensureActive())
        return false;
    // Unlike the menu imports, failures are not shown here but left in messages for the caller.
    const QString id = CToviTransferFile::ImportTemplateText(*m_pData, xml, messages);
    if (id.isEmpty())
        return false;
    showAddedFile(id, false);
    return true;
}
