/*
 * Shows a modal dialog listing every profile of a profiles file, with the selected profile's
 * details and its exercise and report items, and offers password reset, deletion and copying of
 * items to another profile. The selection is kept as a login name in m_csSelected. OnSelChange
 * sets it; showDetails rebuilds the details and item lists from a fresh read of the file, then
 * updateActions recomputes which context actions are enabled. fillProfiles re-reads the
 * collection, rebuilds the list and clears the selection; it also runs after a deletion or when an
 * action finds the profile gone.
 */
#include "CToviProfilesManagerDlg.h"

#include "CToviAdminPasswordDlg.h"
#include "CToviChoiceDlg.h"
#include "CToviHeaderBar.h"
#include "CToviListCtrl.h"
#include "CToviLogin.h"
#include "CToviOperationResultsDlg.h"
#include "CToviProfileCollection.h"
#include "toviMessageBox.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QVBoxLayout>

// Outside any namespace: Q_INIT_RESOURCE names a function of the global one.
static void toviRegisterProfilesManagerResources()
{
    Q_INIT_RESOURCE(profilesmgr);
    // The pictures of the Library and Reports lists are those of the builder
    // and the report list.
    Q_INIT_RESOURCE(builder);
    Q_INIT_RESOURCE(reports);
}

namespace
{
// Edge of the square profile icon in logical pixels, used both for rendering and for the list's
// icon size.
constexpr int kIconSize = 30;

int message(const QString& text, unsigned type)
{
    return toviShowMessageBox(text, QStringLiteral("Toviplan"), type);
}

QPixmap renderIcon(const QString& path, qreal ratio)
{
    // Rendered in device pixels and then tagged with the ratio. At a ratio of 2 this makes a 60 by
    // 60 pixmap that still lays out as 30 by 30.
    QPixmap pixmap(QSize(kIconSize, kIconSize) * ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QSvgRenderer(path).render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}
} // namespace

QList<QIcon> CToviProfilesManagerDlg::ProfileIcons()
{
    // Registered on each call because ProfileIcons is static and may run before any dialog exists.
    toviRegisterProfilesManagerResources();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The ratio never goes below 1, so icons are never rendered smaller than 30 by 30; with no
    // primary screen it is 1.
    const qreal ratio = screen ? qMax<qreal>(1, screen->devicePixelRatio()) : 1;
    QList<QIcon> icons;
    // The name order must match the Image enum, since fillProfiles looks icons up by that index.
    for (const char* name : {"male", "female", "administrator"})
        icons << QIcon(renderIcon(QStringLiteral(":/profilesmgr/%1.svg").arg(QLatin1String(name)), ratio));
    return icons;
}

CToviListCtrl* CToviProfilesManagerDlg::makeItemList(QWidget* parent, const QString& title, const char* name)
{
    auto* list = new CToviListCtrl(parent, CToviListCtrl::NoSortHeader);
    list->setObjectName(QLatin1String(name));
    list->setHeaderLabels({title, tr("ID")});
    list->setColumnWidth(0, 300);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->setDragEnabled(false);
    return list;
}

CToviProfilesManagerDlg::CToviProfilesManagerDlg(const QString& profilesFile, const CToviLogin& login,
                                                 QWidget* parent)
    : QDialog(parent), m_Manager(profilesFile), m_Login(login), m_Icons(ProfileIcons())
{
    setModal(true);
    const QString loggedIn = m_Login.GetLoginName();
    // The personal title needs both an active session and a non-empty login name; otherwise the
    // generic title shows.
    setWindowTitle(m_Login.SomeoneLogged() && !loggedIn.isEmpty()
                       ? tr("Personal Profiles Manager - Logged in as '%1'").arg(loggedIn)
                       : tr("Profiles Manager"));

    m_pProfiles = new QListWidget(this);
    m_pProfiles->setObjectName(QStringLiteral("profileList"));
    m_pProfiles->setViewMode(QListView::IconMode);
    m_pProfiles->setIconSize(QSize(kIconSize, kIconSize));
    m_pProfiles->setGridSize(QSize(96, 64));
    m_pProfiles->setMovement(QListView::Static);
    m_pProfiles->setResizeMode(QListView::Adjust);
    m_pProfiles->setWordWrap(true);
    m_pProfiles->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pProfiles->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pProfiles->setFixedWidth(220);

    m_pHeader = new CToviHeaderBar(this);
    m_pHeader->setObjectName(QStringLiteral("header"));
    m_pHeader->SetText(tr("Profiles List - No profile selected"));

    const auto readOnly = [this](const char* name)
    {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        return edit;
    };
    m_pFirstName = readOnly("firstName");
    m_pLastName = readOnly("lastName");
    m_pDateOfBirth = readOnly("dateOfBirth");
    m_pCreated = new QLabel(this);
    m_pCreated->setObjectName(QStringLiteral("created"));

    m_pTabs = new QTabWidget(this);
    m_pTabs->setObjectName(QStringLiteral("tabs"));
    m_pLibrary = makeItemList(m_pTabs, tr("Exercise Library"), "libraryList");
    m_pReports = makeItemList(m_pTabs, tr("Statistic Reports"), "reportsList");
    m_pTabs->addTab(m_pLibrary, tr("Exercise Library"));
    m_pTabs->addTab(m_pReports, tr("Statistic Reports"));

    m_pResetAction = new QAction(tr("Reset &Password..."), this);
    m_pResetAction->setObjectName(QStringLiteral("resetPassword"));
    m_pDeleteAction = new QAction(tr("&Delete..."), this);
    m_pDeleteAction->setObjectName(QStringLiteral("deleteProfile"));
    m_pAddToAction = new QAction(tr("Add To..."), this);
    m_pAddToAction->setObjectName(QStringLiteral("addTo"));

    auto* form = new QFormLayout;
    form->addRow(tr("First Name:"), m_pFirstName);
    form->addRow(tr("Last Name:"), m_pLastName);
    form->addRow(tr("Date Of Birth:"), m_pDateOfBirth);
    form->addRow(m_pCreated);

    auto* details = new QVBoxLayout;
    details->addWidget(m_pHeader);
    details->addLayout(form);
    details->addWidget(m_pTabs, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(m_pProfiles);
    body->addLayout(details, 1);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("Close"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("close"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);
    resize(760, 460);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pProfiles, &QListWidget::itemSelectionChanged, this, [this] { OnSelChange(); });
    connect(m_pProfiles, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos)
            {
                // Refreshed just before the menu opens, so the enabled state reflects the current
                // session and not only the last selection change.
                updateActions();
                QMenu menu(this);
                menu.addAction(m_pResetAction);
                menu.addAction(m_pDeleteAction);
                menu.exec(m_pProfiles->viewport()->mapToGlobal(pos));
            });
    // Both item lists get the same wiring; their menu offers only Add To.
    for (CToviListCtrl* list : {m_pLibrary, m_pReports})
    {
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list](const QPoint& pos)
                {
                    updateActions();
                    QMenu menu(this);
                    menu.addAction(m_pAddToAction);
                    menu.exec(list->viewport()->mapToGlobal(pos));
                });
        connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { updateActions(); });
    }
    connect(m_pTabs, &QTabWidget::currentChanged, this, [this] { updateActions(); });
    connect(m_pResetAction, &QAction::triggered, this, [this] { OnResetPassword(); });
    connect(m_pDeleteAction, &QAction::triggered, this, [this] { OnDeleteProfile(); });
    connect(m_pAddToAction, &QAction::triggered, this, [this] { OnAddTo(); });

    // Called last, because it ends in showDetails and updateActions, which touch every widget
    // built above.
    fillProfiles();
}

void CToviProfilesManagerDlg::fillProfiles()
{
    // Blocking signals keeps clearing and refilling the list from calling OnSelChange for each
    // change; the selection is reset by hand below.
    const QSignalBlocker blocker(m_pProfiles);
    m_pProfiles->clear();
    CToviProfileCollection profiles(m_Manager.GetProfilesFile());
    m_csAdministrator = CToviProfilesManager::FindAdministrator(profiles);
    for (const CToviProfile* profile = profiles.GetFirst(); profile; profile = profiles.GetNext())
    {
        const QString login = profile->GetLoginName();
        // The administrator gets image 2 whatever the gender. Other profiles get 0 for 'M' and 1
        // for any other value, including an empty one.
        const int image = login == m_csAdministrator    ? ImageAdministrator
                          : profile->GetGender() != 'M' ? ImageFemale
                                                        : ImageMale;
        auto* item = new QListWidgetItem(m_Icons.value(image), login, m_pProfiles);
        item->setData(LoginRole, login);
        item->setData(ImageRole, image);
        item->setToolTip(login);
    }
    m_pProfiles->setCurrentItem(nullptr);
    m_pProfiles->clearSelection();
    m_csSelected.clear();
    showDetails();
}

void CToviProfilesManagerDlg::OnSelChange()
{
    const QList<QListWidgetItem*> selected = m_pProfiles->selectedItems();
    // Single selection is set in the constructor, so the first selected item is the only one.
    m_csSelected = selected.isEmpty() ? QString() : selected.first()->data(LoginRole).toString();
    showDetails();
}

void CToviProfilesManagerDlg::showDetails()
{
    // Everything is cleared first, so a profile missing from the file leaves blank fields while
    // its name still shows in the header.
    m_pFirstName->clear();
    m_pLastName->clear();
    m_pDateOfBirth->clear();
    m_pCreated->clear();
    m_pLibrary->DeleteAllItems();
    m_pReports->DeleteAllItems();
    if (m_csSelected.isEmpty())
    {
        m_pHeader->SetText(tr("Profiles List - No profile selected"));
        updateActions();
        return;
    }
    m_pHeader->SetText(tr("Profiles List - %1").arg(m_csSelected));
    CToviProfileCollection profiles(m_Manager.GetProfilesFile());
    // The file is read again here rather than reusing fillProfiles' read, so the details reflect
    // changes made since then.
    if (const CToviProfile* profile = profiles[m_csSelected])
    {
        const QLocale locale;
        m_pFirstName->setText(profile->GetFirstName());
        m_pLastName->setText(profile->GetLastName());
        const QDateTime dob = profile->GetDOB();
        // An invalid date of birth leaves its field empty, while an invalid creation time still
        // shows the label with no date.
        if (dob.isValid())
            m_pDateOfBirth->setText(locale.toString(dob.date(), QLocale::LongFormat));
        const QDateTime created = profile->GetTimeCreated();
        m_pCreated->setText(tr("Created:\t") + (created.isValid()
                                                    ? locale.toString(created.date(), QLocale::LongFormat)
                                                    : QString()));
    }
    // Built once on first use; by then the constructor's call to ProfileIcons has registered the
    // resources they come from.
    static const QIcon exercise(QStringLiteral(":/builder/libexercise.svg"));
    static const QIcon report(QStringLiteral(":/reports/report.svg"));
    fillItems(m_pLibrary, CToviProfilesManager::ReadLibraryItems(m_csSelected), exercise);
    fillItems(m_pReports, CToviProfilesManager::ReadReports(m_csSelected), report);
    updateActions();
}

void CToviProfilesManagerDlg::fillItems(CToviListCtrl* list, const QList<toviProfileItemTag>& items,
                                        const QIcon& icon)
{
    for (const toviProfileItemTag& item : items)
    {
        // Rows are appended in the order given. Column 1 holds the item's id, which OnAddTo reads
        // back.
        const int row = list->InsertItem(list->GetItemCount(), item.name, {}, icon);
        list->SetItemText(row, 1, item.id);
    }
}

CToviListCtrl* CToviProfilesManagerDlg::activeList() const
{
    // Index 1 is the reports tab, as added in the constructor; any other index means the library.
    return m_pTabs->currentIndex() == 1 ? m_pReports : m_pLibrary;
}

bool CToviProfilesManagerDlg::isActionAllowed() const
{
    if (m_csSelected.isEmpty())
        return false;
    // With no session any selection passes. With a session, only a selection whose login differs
    // from the logged-in name passes, so the logged-in profile cannot be reset or deleted here.
    return !(m_Login.SomeoneLogged() && m_Login.GetLoginName() == m_csSelected);
}

void CToviProfilesManagerDlg::updateActions()
{
    const bool allowed = isActionAllowed();
    m_pResetAction->setEnabled(allowed);
    m_pDeleteAction->setEnabled(allowed);
    // Add To needs only a selected profile and selected rows in the visible tab; the logged-in
    // profile is not excluded.
    m_pAddToAction->setEnabled(!m_csSelected.isEmpty() && !activeList()->GetSelectedRows().isEmpty());
}

bool CToviProfilesManagerDlg::checkAdministratorPassword()
{
    CToviAdminPasswordDlg dialog(m_Manager, this);
    return dialog.exec() == QDialog::Accepted;
}

bool CToviProfilesManagerDlg::succeeded(toviError result, const QString& failure, unsigned icon)
{
    if (result == toviSuccess)
        return true;
    // Deleted by another window or process meanwhile.
    if (result == toviErrUnknownProfile)
    {
        message(tr("The profile could not be found."), MB_OK | MB_ICONWARNING);
        // Rebuilding removes the vanished profile from the list and clears the selection.
        fillProfiles();
        return false;
    }
    message(failure, MB_OK | icon);
    return false;
}

// Both actions look at the session again after each question: the profile
// may have been logged in meanwhile, here or in another process.
void CToviProfilesManagerDlg::OnResetPassword()
{
    if (!isActionAllowed())
        return;
    // Captured so the call and every message use the profile the user acted on.
    const QString login = m_csSelected;
    // A cancelled password dialog returns before the session is checked again.
    if (!checkAdministratorPassword() || !isActionAllowed())
        return;
    if (!succeeded(m_Manager.ResetPassword(login),
                   tr("Could not reset the password for '%1'.\n\n%2").arg(login, m_Manager.GetErrorString()),
                   MB_ICONSTOP))
        return;
    message(tr("The password for '%1' has been reset successfully to default '%2'.")
                .arg(login, QLatin1String(CToviProfilesManager::DefaultPassword)),
            MB_OK | MB_ICONINFORMATION);
}

void CToviProfilesManagerDlg::OnDeleteProfile()
{
    if (!isActionAllowed())
        return;
    const QString login = m_csSelected;
    // The confirmation comes before the administrator password, so a user who answers no is never
    // asked for it.
    if (message(tr("Are you sure you want to delete '%1'?").arg(login), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!checkAdministratorPassword() || !isActionAllowed())
        return;
    if (!succeeded(m_Manager.DeleteProfile(login), tr("Could not delete '%1'.").arg(login),
                   MB_ICONINFORMATION))
        return;
    // Refilled before the success message, so the deleted profile is already gone from the list
    // when the message shows.
    fillProfiles();
    message(tr("The profile '%1' has been deleted successfully.").arg(login), MB_OK | MB_ICONINFORMATION);
}

void CToviProfilesManagerDlg::OnAddTo()
{
    if (m_csSelected.isEmpty())
        return;
    CToviListCtrl* list = activeList();
    QList<toviProfileItemTag> rows;
    // Column 0 is the item name and column 1 its id, the pair fillItems wrote.
    for (int row : list->GetSelectedRows())
        rows.append({list->GetItemText(row, 0), list->GetItemText(row, 1)});
    if (rows.isEmpty())
        return;

    QStringList targets;
    CToviProfileCollection profiles(m_Manager.GetProfilesFile());
    for (const CToviProfile* profile = profiles.GetFirst(); profile; profile = profiles.GetNext())
    {
        // Every profile except the source is offered; a file holding only the source profile
        // leaves the list empty.
        if (profile->GetLoginName() != m_csSelected)
            targets << profile->GetLoginName();
    }
    if (targets.isEmpty())
    {
        message(tr("Operation requires at least one profile."), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CToviChoiceDlg choice(tr("Add To"), tr("Add the selected item(s) to the profile:"), targets, this);
    // Cancelling, or confirming with no choice, ends here with nothing copied.
    if (choice.exec() != QDialog::Accepted || choice.GetChoice().isEmpty())
        return;

    // The visible tab picks the kind of items; the source is the selected profile and the target
    // is the chosen one.
    CToviAddToOperation operation(list == m_pReports ? CToviAddToOperation::StatisticReports
                                                     : CToviAddToOperation::ExerciseLibrary,
                                  m_csSelected, choice.GetChoice());
    // Run with the collected rows, and its outcome is shown in a results dialog that blocks until
    // closed.
    CToviOperationResultsDlg results(operation.Run(rows), this);
    results.exec();
}
