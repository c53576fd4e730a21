/*
 * Holds the reports view's command table as a static array built inside a CToviReportsView member.
 * Each row binds an id to its menu text, enable rule, handler on the view and page link. The free
 * functions look rows up, map page links to ids, decide enablement and translate texts.
 */
#include "toviReportCommands.h"

#include "CToviReportsView.h"

#include <QCoreApplication>

namespace
{
using namespace toviReportCommand;
using E = toviReportEnable;

// Empty entries are separators between the groups.
const QLatin1StringView kMenu[] = {
    NewReport, NewChart, {}, Properties, Delete, {}, Print, Export, {}, Refresh,
};
} // namespace

std::span<const toviReportCommandTag> CToviReportsView::Commands()
{
    using View = CToviReportsView;
    // Built on the first call and kept for the program's life, so the returned span stays valid.
    static const toviReportCommandTag commands[] = {
        {NewReport, QT_TRANSLATE_NOOP("toviReportCommands", "New &Report..."), E::Always,
         [](View& view) { view.onNew(false); }, "newreport"},
        {NewChart, QT_TRANSLATE_NOOP("toviReportCommands", "New &Chart..."), E::Always,
         [](View& view) { view.onNew(true); }, "newchart"},
        {Properties, QT_TRANSLATE_NOOP("toviReportCommands", "Pr&operties"), E::Selected,
         [](View& view) { view.onProperties(); }, "edit"},
        {Delete, QT_TRANSLATE_NOOP("toviReportCommands", "&Delete"), E::Selected,
         [](View& view) { view.onDelete(); }, "delete"},
        {Print, QT_TRANSLATE_NOOP("toviReportCommands", "&Print"), E::Selected,
         [](View& view) { view.onPrint(); }, "print"},
        {Export, QT_TRANSLATE_NOOP("toviReportCommands", "&Export"), E::Selected,
         [](View& view) { view.onExport(); }, "export"},
        {Refresh, QT_TRANSLATE_NOOP("toviReportCommands", "Refresh"), E::Selected,
         [](View& view) { view.onRefresh(); }, "refresh"},
    };
    return commands;
}

std::span<const toviReportCommandTag> toviReportCommands()
{
    return CToviReportsView::Commands();
}

const toviReportCommandTag* toviFindReportCommand(const QString& id)
{
    return toviFindCommand(toviReportCommands(), id);
}

QString toviReportPageCommand(const QString& link)
{
    const toviReportCommandTag* command = toviFindPageCommand(toviReportCommands(), link);
    // An unknown link gives an empty id, while "edit", for example, gives Properties.
    return command ? QString(command->command) : QString();
}

bool toviReportCommandEnabled(const toviReportCommandTag& command, bool selected)
{
    // With a selection every command is enabled; without one, only the Always rows are, which are
    // the two New commands.
    return selected || command.enable == E::Always;
}

// The selected flag does not change the text, and the context matches the QT_TRANSLATE_NOOP marks
// of the table.
QString toviReportCommandText(const toviReportCommandTag& command, bool)
{
    return QCoreApplication::translate("toviReportCommands", command.text);
}

std::span<const QLatin1StringView> toviReportMenuRows()
{
    return kMenu;
}
