#pragma once

#include "CToviPathBuilder.h"
#include "CToviTemplates.h"

#include <QDialog>

#include <functional>

class CToviEditEx;
class CToviFieldList;
class QComboBox;
class QPushButton;
class QTabWidget;

// "Create New...": the name and folder of a new workout or diet file, made
// either from chosen fields of the module's base template (pages "General"
// and "Options", with the number of workouts or meals) or from a template
// (the "General" page alone). OK with an empty name says so and stays; from
// fields, OK builds the new document and stays when it cannot.
class CToviCreateNewDlg : public QDialog
{
    Q_OBJECT

public:
    enum Mode
    {
        FromFields,
        FromTemplate,
    };

    // Makes a folder the user names with "New Folder..." in the tree file;
    // false (it has said why) when it could not.
    using FolderMaker = std::function<bool(const QString& name)>;

    // folders: "[Inbox]" then the module's folders. The field lists are those
    // of the module's base template (FromFields only).
    CToviCreateNewDlg(toviModuleType type, Mode mode, const QStringList& folders,
                      const QList<toviTemplateFieldTag>& headerFields = {},
                      const QList<toviTemplateFieldTag>& partFields = {}, QWidget* parent = nullptr);

    void SetFolderMaker(FolderMaker maker) { m_FolderMaker = std::move(maker); }

    QString GetName() const;
    // The chosen folder's name ("[Inbox]" for the inbox).
    QString GetFolder() const;
    // 1 to 10 workouts or meals.
    int GetCount() const;
    QList<toviTemplateFieldTag> GetHeaderFields() const;
    QList<toviTemplateFieldTag> GetPartFields() const;
    // The new file's document, made on OK (FromFields).
    const QString& GetDocument() const { return m_csDocument; }

    // The parts, for tests.
    QTabWidget* GetTabs() const { return m_pTabs; }
    CToviEditEx* GetNameEdit() const { return m_pName; }
    QComboBox* GetFolderList() const { return m_pFolders; }
    QComboBox* GetCountList() const { return m_pCount; }
    CToviFieldList* GetHeaderList() const { return m_pHeaderFields; }
    CToviFieldList* GetPartList() const { return m_pPartFields; }
    // Runs "New Folder...".
    void NewFolder();

    void accept() override;

private:
    QWidget* createGeneralPage(const QStringList& folders);
    QWidget* createOptionsPage(const QList<toviTemplateFieldTag>& headerFields,
                               const QList<toviTemplateFieldTag>& partFields);

    toviModuleType m_Type;
    Mode m_Mode;
    FolderMaker m_FolderMaker;
    QString m_csDocument;
    QTabWidget* m_pTabs = nullptr;
    CToviEditEx* m_pName = nullptr;
    QComboBox* m_pFolders = nullptr;
    QComboBox* m_pCount = nullptr;
    CToviFieldList* m_pHeaderFields = nullptr;
    CToviFieldList* m_pPartFields = nullptr;
};
