#pragma once

#include "CToviHelpIndex.h"
#include "toviTranslations.h"

#include <QMainWindow>
#include <QUrl>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWebEngineView;
class CToviHelpPage;

// The program's help window: the help pages that ship beside the program,
// shown in a browser view with Back and Forward, next to their contents (the
// pages' titles and headings) and a search over their text. Only the help
// pages load here; links to the web and mail addresses go to the desktop
// through the opener, and any other address is not followed.
//
// The English pages lie in the folder itself, those of a language in its
// subfolder of the same name ("de/"), under the same file names; pictures in
// "images/" serve both. The window shows each page in the user's language
// when the language's folder has it, else in English: the contents and the
// search list every page once, and any address of a page (the menu's, a
// link's from either folder) shows that page.
class CToviHelpWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Hands an address that is no help page to the desktop.
    using Opener = std::function<void(const QUrl&)>;

    // folder: the help pages' folder, read once for the contents and search;
    // language: the user's ("de_AT" looks in "de_AT/", then "de/").
    explicit CToviHelpWindow(const QString& folder, QWidget* parent = nullptr,
                             const QString& language = toviTranslationLanguage());
    ~CToviHelpWindow() override;

    // Shows, raises and activates the window with the page of that file
    // (at the heading with that id, when one is given), in the user's
    // language when there is one (see PageAddress). false, changing nothing,
    // when the file is not one of the help pages.
    bool ShowPage(const QString& path, const QString& anchor = QString());

    // Lists the pages that hold every word of the query in the Search tab.
    void Search(const QString& query);

    void SetOpener(Opener opener) { m_Opener = std::move(opener); }

    const CToviHelpIndex& GetIndex() const { return m_Index; }
    QString GetFolder() const { return m_csFolder; }
    // The folder of the pages in the user's language; empty when there is none.
    QString GetLanguageFolder() const { return m_csLanguageFolder; }
    QWebEngineView* GetView() const { return m_pView; }
    QTreeWidget* GetContents() const { return m_pContents; }
    QLineEdit* GetSearchField() const { return m_pSearchField; }
    QListWidget* GetResults() const { return m_pResults; }
    QTabWidget* GetTabs() const { return m_pTabs; }

    // true when the address is a help page of this window (a local file in
    // its folder), whatever its fragment.
    bool IsHelpAddress(const QUrl& url) const;
    // The address at which the window shows the page of a help address: the
    // page of that file name from the language's folder or the English one,
    // with the address's fragment. Empty for an address that is no page
    // (a picture, a file outside the folder or in none of its page folders).
    QUrl PageAddress(const QUrl& url) const;

signals:
    // A help page has loaded.
    void pageLoaded();

private:
    void buildContents();
    void onContentsActivated(QTreeWidgetItem* item);
    void onResultActivated(int row);
    void onUrlChanged(const QUrl& url);
    void onTitleChanged(const QString& title);
    void onExternal(const QUrl& url);
    void loadUrl(const QUrl& url);

    // The page of a path in one of the page folders; -1 for any other.
    int pageOfPath(const QString& path) const;

    QString m_csFolder;
    QString m_csLanguageFolder;
    CToviHelpIndex m_Index;
    Opener m_Opener;
    QWebEngineView* m_pView = nullptr;
    CToviHelpPage* m_pPage = nullptr;
    QTabWidget* m_pTabs = nullptr;
    QTreeWidget* m_pContents = nullptr;
    QLineEdit* m_pSearchField = nullptr;
    QListWidget* m_pResults = nullptr;
    QLabel* m_pResultCount = nullptr;
    QString m_csHighlight; // the word to find in the next page loaded
};
