#pragma once

#include "CToviLibrary.h"
#include "CToviPathBuilder.h"
#include "CToviServingPortions.h"
#include "toviLibraryList.h"

#include <QWidget>

#include <memory>

class CToviHtmlCtrl;
class CToviListCtrl;
class QLabel;
class QLineEdit;

// The library pane of the Workout Builder or the Diet Planner, under the
// property tree of the open file: a caption bar with the search box over the
// list of exercises or foods, and the list's information page (LISTINFO.HTM)
// beside it.
//
// It owns the library of the logged-in profile as the list shows it, the
// search filter and the page's content, and runs the list's own commands
// (Delete, and New in the Diet Planner). It knows nothing of the commands'
// ids or menus: it emits menuRequested for its pop-up menu and
// deletePressed for the Delete key, and the view runs the commands; a
// library file that cannot be read is reported with readFailed. The
// view lays out the list's height (SetListHeight) below the caption bar.
class CToviBuilderLibraryPane : public QWidget
{
    Q_OBJECT

public:
    CToviBuilderLibraryPane(toviModuleType type, int listHeight, QWidget* parent = nullptr);
    ~CToviBuilderLibraryPane() override;

    CToviListCtrl* GetList() const { return m_pList; }
    // The search box in the caption bar: typing hides the rows it does not
    // find.
    QLineEdit* GetSearch() const { return m_pSearch; }
    // The caption bar over the list.
    QWidget* GetBar() const { return m_pBar; }
    // The library list's information page beside it.
    CToviHtmlCtrl* GetInfoView() const { return m_pInfoView; }
    // What that page shows (or will show once it has loaded).
    const toviLibraryInfoTag& GetInfo() const { return m_Info; }
    // The library as the list shows it; null when no profile's library was
    // read.
    CToviLibrary* GetLibrary() const { return m_pLibrary.get(); }
    // The identifiers of the selected rows that are shown, in list order.
    QStringList GetSelectedIds() const;

    // Reads the library of login again and fills the list; an empty login
    // empties it. A library file that cannot be read emits readFailed
    // before the list is filled.
    void Reload(const QString& login);
    void SetListHeight(int height);
    // Clears the search box and selects the entry alone (a new one).
    void SelectEntry(const QString& id);
    // Every set of the library entries of the rows, entry by entry, each
    // entry's sets in document order.
    QList<CToviLibrarySet> GetSetsOfRows(const QList<int>& rows) const;
    // The household measures of the library's food of that name; none when
    // the library has no such food.
    QList<toviServingPortionTag> GetPortionsOf(const QString& name) const;

    // The list's commands: deletes the selected entries after asking, and
    // adds a food made in the New Food dialog.
    void DeleteSelected();
    void NewFood();

signals:
    // The list's pop-up menu is asked for at this point of the screen.
    void menuRequested(const QPoint& globalPos);
    void deletePressed();
    // why: the library's own message.
    void readFailed(const QString& why);

private:
    QWidget* createBar();
    QWidget* createRow(int listHeight);
    // Fills the list from the library as read.
    void fillList();
    // Shows the rows the search box finds, hides the others.
    void filter();
    void updateInfo();

    toviModuleType m_Type;
    QWidget* m_pBar = nullptr;
    QLabel* m_pCaption = nullptr;
    QLineEdit* m_pSearch = nullptr;
    CToviListCtrl* m_pList = nullptr;
    CToviHtmlCtrl* m_pInfoView = nullptr;
    std::unique_ptr<CToviLibrary> m_pLibrary;
    toviLibraryFilterTag m_Filter;
    toviLibraryInfoTag m_Info;
};
