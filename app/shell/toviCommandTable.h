#pragma once

#include <QAnyStringView>
#include <QKeyCombination>
#include <QLatin1StringView>
#include <QString>

#include <functional>
#include <span>
#include <vector>

// The commands of a module view (and of the main window's menu bar) as one
// table of rows: the id that menus, keys, pages and the main window run a
// command by, its menu text, its key, when it can be chosen and what it does.
//
// Rule is the table's own set of enabling rules, judged by the table's
// functions against what the owner reports (its state); Owner is the view
// whose private handler the row calls. A table with texts or fields of its
// own (the Diet Planner's texts, the menu bar's pop-up) derives its row from
// this one. The texts are English and translated where shown, in the
// context of the table that holds them.
template <class Owner, class Rule> struct toviCommandTag
{
    QLatin1StringView command;
    const char* text;
    Rule enable;
    void (*run)(Owner& owner) = nullptr;
    const char* pageCommand = nullptr; // the page's app: link that runs it ("newreport", ...)
    QKeyCombination key = QKeyCombination(Qt::Key_unknown); // Qt::Key_unknown: none
};

// One line of a pop-up menu: a command id or, empty, a separator.
// Neighbouring lines that name the same submenu go into one submenu of that
// title (translated in the context given to the menu).
struct toviMenuRowTag
{
    QLatin1StringView command;
    const char* submenu = nullptr; // null: the menu itself
};

// The row of id in a table; null for an unknown id (ids are exact).
template <class Row> const Row* toviFindCommand(std::span<const Row> table, QAnyStringView id)
{
    if (id.isEmpty())
        return nullptr;
    for (const Row& row : table)
        if (QAnyStringView::equal(row.command, id))
            return &row;
    return nullptr;
}

// The row whose page link is link; null for any other link.
template <class Row> const Row* toviFindPageCommand(std::span<const Row> table, QAnyStringView link)
{
    if (link.isEmpty())
        return nullptr;
    for (const Row& row : table)
        if (row.pageCommand && QAnyStringView::equal(QLatin1StringView(row.pageCommand), link))
            return &row;
    return nullptr;
}

// A table bound to the view that owns it, as CToviModuleView's shared
// command methods use it: rows by index, each judged against the owner's
// state at the moment it is asked.
class toviCommandTable
{
public:
    toviCommandTable() = default;
    // stateOf: the owner's member (or function) giving what the rules
    // depend on; enabled(row, state) and text(row, state): the table's own
    // rules.
    template <class Owner, class Row, class StateOf, class Enabled, class Text>
    toviCommandTable(Owner& owner, std::span<const Row> rows, StateOf stateOf, Enabled enabled, Text text)
    {
        for (const Row& row : rows)
        {
            m_Ids.push_back(row.command);
            m_PageCommands.push_back(row.pageCommand);
        }
        m_Enabled = [&owner, rows, stateOf, enabled](int index)
        { return enabled(rows[index], std::invoke(stateOf, owner)); };
        m_Text = [&owner, rows, stateOf, text](int index)
        { return text(rows[index], std::invoke(stateOf, owner)); };
        m_Run = [&owner, rows](int index)
        {
            if (rows[index].run)
                rows[index].run(owner);
        };
    }

    // The index of the row of id; -1 for an unknown id.
    int Find(QAnyStringView id) const
    {
        if (id.isEmpty())
            return -1;
        for (size_t i = 0; i < m_Ids.size(); ++i)
            if (QAnyStringView::equal(m_Ids[i], id))
                return int(i);
        return -1;
    }
    // The id of the row whose page link is link; empty for others.
    QString FindPageCommand(QAnyStringView link) const
    {
        if (!link.isEmpty())
            for (size_t i = 0; i < m_Ids.size(); ++i)
                if (m_PageCommands[i] && QAnyStringView::equal(QLatin1StringView(m_PageCommands[i]), link))
                    return m_Ids[i];
        return QString();
    }
    bool IsEnabled(int index) const { return m_Enabled(index); }
    QString GetText(int index) const { return m_Text(index); }
    void Run(int index) const { m_Run(index); }

private:
    std::vector<QLatin1StringView> m_Ids;
    std::vector<const char*> m_PageCommands;
    std::function<bool(int)> m_Enabled;
    std::function<QString(int)> m_Text;
    std::function<void(int)> m_Run;
};
