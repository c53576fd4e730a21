#pragma once

#include "CToviReportDefinitions.h"

#include <QDialog>

#include <array>

class CToviEditEx;
class CToviListCtrl;
class QCheckBox;
class QDateEdit;
class QPushButton;

// The report editor: the name, the range (two dates, or one of the current
// day, week, month or year, worked out anew whenever the report is shown)
// and the statistic items of a report or chart definition. OK saves the
// definition in the profile's "charts.xml"; a new one gets its id there.
//
// The item choosers and the messages go through toviExecDialog and
// toviMessageBox, so tests can play the user.
class CToviReportEditorDlg : public QDialog
{
    Q_OBJECT

public:
    // The four range boxes, in the order they are shown.
    enum Range
    {
        CurrentDay,
        CurrentWeek,
        CurrentMonth,
        CurrentYear,
        RangeCount
    };

    static const char* const kEmptyName;
    static const char* const kBadRange;

    explicit CToviReportEditorDlg(const QString& login, QWidget* parent = nullptr);
    ~CToviReportEditorDlg() override;

    // A new report or chart: an empty name, today in both dates, no items.
    void OpenNew(bool chart);
    // The definition of that id as stored. false, with GetLastError(), when
    // "charts.xml" cannot be read or holds no such definition.
    bool Open(const QString& id);

    // The definition as saved by OK (its id set for a new one).
    const toviReportDefinitionTag& GetDefinition() const { return m_Definition; }
    const QString& GetLastError() const { return m_csLastError; }
    bool IsChart() const { return m_bChart; }
    // The statistic items in list order.
    const QList<toviStatsItemTag>& GetItems() const { return m_Items; }

    CToviEditEx* GetNameEdit() const { return m_pName; }
    QDateEdit* GetFromEdit() const { return m_pFrom; }
    QDateEdit* GetToEdit() const { return m_pTo; }
    QCheckBox* GetRangeBox(Range range) const { return m_RangeBoxes[range]; }
    CToviListCtrl* GetItemsList() const { return m_pItems; }

    // The token a range box stands for ("$CURRDAY", ...).
    static QString RangeToken(Range range);

    void accept() override;

private:
    void createControls();
    void onRangeToggled(Range range, bool checked);
    void showRange(const QString& token);
    void setDates(const QDate& from, const QDate& to);
    void addBodyItems();
    void addExerciseItems();
    bool has(const toviStatsItemTag& item) const;
    void appendItems(const QList<toviStatsItemTag>& items);
    void removeSelectedItem();
    void moveItem(int by);
    void fillList(int selected);
    void updateButtons();
    int selectedRow() const;
    void warn(const QString& text);

    QString m_csLogin;
    int m_nWeekday = 1;
    bool m_bChart = false;
    toviReportDefinitionTag m_Definition;
    QList<toviStatsItemTag> m_Items;
    QString m_csLastError;

    CToviEditEx* m_pName = nullptr;
    QDateEdit* m_pFrom = nullptr;
    QDateEdit* m_pTo = nullptr;
    std::array<QCheckBox*, RangeCount> m_RangeBoxes{};
    CToviListCtrl* m_pItems = nullptr;
    QPushButton* m_pRemove = nullptr;
    QPushButton* m_pUp = nullptr;
    QPushButton* m_pDown = nullptr;
};
