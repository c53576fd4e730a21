// The part of CToviBuilderView that shows the module: the file tree of the
// logged-in profile and its information page.

#include "CToviBuilderView.h"

#include "CToviFileTree.h"
#include "CToviHtmlCtrl.h"
#include "CToviModuleData.h"
#include "toviGetLoginObject.h"

#include <QShowEvent>

void CToviBuilderView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only non-spontaneous shows, those caused by the program itself rather than the window
    // system, reactivate the view and reload its data.
    if (!event->spontaneous())
        activateView();
}

bool CToviBuilderView::ensureActive()
{
    if (!m_bActive)
        activateView();
    return m_bActive;
}

void CToviBuilderView::activateView()
{
    const QString login = toviGetLoginObject()->GetLoginName();
    // With no login the view just becomes inactive, and its data is left as it was.
    if (login.isEmpty())
    {
        m_bActive = false;
        return;
    }
    // A different login gets fresh module data. The warning memory is cleared so that the new
    // profile's warnings are shown once again.
    if (!m_pData || m_pData->GetLogin() != login)
    {
        closeFile(true);
        m_pData = std::make_unique<CToviModuleData>(login, m_Type);
        m_ShownWarnings.clear();
    }
    m_bActive = true;
    // The data reloads on every activation, even for the same login.
    if (!m_pData->Load())
        showWarnings({m_pData->GetLastError()});
    // The order matters: the file tree is filled only after the data and library have been loaded.
    closeFile(false);
    reloadLibrary();
    fillFileTree();
    layoutPanes();
}

void CToviBuilderView::reloadLibrary()
{
    m_pLibraryPane->Reload(m_pData ? m_pData->GetLogin() : QString());
}

void CToviBuilderView::ReloadForProfile()
{
    closeFile(true);
    // Dropping the data and clearing m_bActive make the next activateView rebuild everything. That
    // happens now if the view is visible, otherwise at its next show.
    m_pData.reset();
    m_bActive = false;
    m_ShownWarnings.clear();
    m_pFileTreePane->Clear();
    m_pLibraryPane->Reload(QString());
    m_csInfoHtml.clear();
    m_pInfo->SetElementHtml(QStringLiteral("data"), m_csInfoHtml);
    if (isVisible())
        activateView();
}

void CToviBuilderView::fillFileTree()
{
    m_pFileTreePane->Fill(m_pData->BuildFileTree());
    showWarnings(m_pData->GetWarnings());
    updateInfo();
}

void CToviBuilderView::showWarnings(const QStringList& warnings)
{
    // Damaged files would say the same each time the module is shown.
    QStringList fresh;
    for (const QString& warning : warnings)
    {
        // Empty texts and texts already shown are skipped. For example, the same damaged-file
        // warning on a second showing adds nothing to fresh.
        if (!warning.isEmpty() && !m_ShownWarnings.contains(warning))
        {
            m_ShownWarnings.insert(warning);
            fresh.append(warning);
        }
    }
    warn(fresh.join(QStringLiteral("\n\n")));
}

void CToviBuilderView::updateInfo()
{
    m_csInfoHtml = InfoHtmlFor(selectedTreeItem());
    m_pInfo->SetElementHtml(QStringLiteral("data"), m_csInfoHtml);
}

QString CToviBuilderView::InfoHtmlFor(QTreeWidgetItem* item)
{
    if (!item || !m_pData)
        return QString();
    // The name is escaped because it goes into HTML.
    const QString name = item->text(0).toHtmlEscaped();
    const QString title = QStringLiteral("<div class=title>%1</div>").arg(name);
    switch (CToviFileTree::Kind(item))
    {
    case CToviModuleData::PersonalFolders:
        return title + QStringLiteral("<div class=section>%1</div><div class=property>%2: <b>%3</b></div>")
                           .arg(tr("Content"), IsDiet() ? tr("Diet Files") : tr("Workout Files"))
                           .arg(m_pData->CountFiles());
    case CToviModuleData::UserFolder:
        return title + QStringLiteral("<div class=section>%1</div><div class=property>%2</div>")
                           .arg(tr("Description"), tr("Personal Folder"));
    case CToviModuleData::Inbox:
        return title + QStringLiteral("<div class=section>%1</div><div class=property>%2</div>")
                           .arg(tr("Description"), tr("Folder containing imported and downloaded files"));
    // Templates use the ttitle and tsection classes and have no separate title div.
    case CToviModuleData::Templates:
        return QStringLiteral("<div class=ttitle>%1</div><div class=tsection>%2</div>"
                              "<div class=property>%3: <b>%4</b></div>")
            .arg(name, tr("Content"), tr("Templates"))
            .arg(m_pData->CountTemplates());
    // Only items go on to load their own information page; unknown kinds get an empty page.
    case CToviModuleData::Item:
        break;
    default:
        return QString();
    }
    if (const std::optional<QString> page =
            m_pData->LoadInformationPage(CToviFileTree::Id(item), CToviFileTree::IsTemplate(item)))
        return *page;
    // The error text is escaped before each newline becomes <br>, so the text can add no markup of
    // its own.
    const QString why = m_pData->GetLastError();
    return title +
           QStringLiteral("<div class=section>%1</div><div class=property>%2</div>")
               .arg(tr("Description"), why.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")));
}
