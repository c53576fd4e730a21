#pragma once

#include "CToviAddToOperation.h"
#include "CToviProfilesManager.h"

#include <QDialog>
#include <QIcon>

class CToviHeaderBar;
class CToviListCtrl;
class CToviLogin;
class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;

// "Profiles Manager": every profile of the computer, the administrator (the
// profile created first) marked by its icon; the selected profile's details,
// exercise library and statistic reports. From the list's context menu a
// profile other than the logged-in one can have its password reset to
// "bluefern" or be deleted (into the trash), both only with the
// administrator's password; from an item list's context menu the selected
// exercises or reports are copied into another profile.
class CToviProfilesManagerDlg : public QDialog
{
    Q_OBJECT

public:
    // Image indexes of the profile icons.
    enum Image
    {
        ImageMale = 0,
        ImageFemale = 1,
        ImageAdministrator = 2,
    };
    // Item data of the profile list: the login name, and the image index.
    static constexpr int LoginRole = Qt::UserRole;
    static constexpr int ImageRole = Qt::UserRole + 1;

    // login tells who is logged in, when the dialog opens and at each action.
    CToviProfilesManagerDlg(const QString& profilesFile, const CToviLogin& login, QWidget* parent = nullptr);

    // The login name of the selected profile, empty when none is.
    QString GetSelectedProfile() const { return m_csSelected; }
    QString GetAdministrator() const { return m_csAdministrator; }

    // The context menu items, enabled as the menus would show them.
    QAction* GetResetPasswordAction() const { return m_pResetAction; }
    QAction* GetDeleteAction() const { return m_pDeleteAction; }
    QAction* GetAddToAction() const { return m_pAddToAction; }

    // The three 30 by 30 icons, in Image order.
    static QList<QIcon> ProfileIcons();

protected:
    void OnSelChange();
    void OnResetPassword();
    void OnDeleteProfile();
    void OnAddTo();

private:
    void fillProfiles();
    void showDetails();
    void updateActions();
    bool isActionAllowed() const;
    bool checkAdministratorPassword();
    // true on success; otherwise tells the user (failure with icon, or that
    // the profile is gone) and returns false.
    bool succeeded(toviError result, const QString& failure, unsigned icon);
    CToviListCtrl* activeList() const;
    static void fillItems(CToviListCtrl* list, const QList<toviProfileItemTag>& items, const QIcon& icon);
    static CToviListCtrl* makeItemList(QWidget* parent, const QString& title, const char* name);

    CToviProfilesManager m_Manager;
    const CToviLogin& m_Login;
    QString m_csSelected;
    QString m_csAdministrator;
    QList<QIcon> m_Icons;

    QListWidget* m_pProfiles = nullptr;
    CToviHeaderBar* m_pHeader = nullptr;
    QLineEdit* m_pFirstName = nullptr;
    QLineEdit* m_pLastName = nullptr;
    QLineEdit* m_pDateOfBirth = nullptr;
    QLabel* m_pCreated = nullptr;
    QTabWidget* m_pTabs = nullptr;
    CToviListCtrl* m_pLibrary = nullptr;
    CToviListCtrl* m_pReports = nullptr;
    QAction* m_pResetAction = nullptr;
    QAction* m_pDeleteAction = nullptr;
    QAction* m_pAddToAction = nullptr;
};
