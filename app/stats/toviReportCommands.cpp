#include "toviReportCommands.h"

namespace
{
using namespace toviReportCommand;

const toviReportCommandTag kCommands[] = {
    {NewReport, QT_TRANSLATE_NOOP("toviReportCommands", "New &Report..."), false, "newreport"},
    {NewChart, QT_TRANSLATE_NOOP("toviReportCommands", "New &Chart..."), false, "newchart"},
    {Properties, QT_TRANSLATE_NOOP("toviReportCommands", "Pr&operties"), true, "edit"},
    {Delete, QT_TRANSLATE_NOOP("toviReportCommands", "&Delete"), true, "delete"},
    {Print, QT_TRANSLATE_NOOP("toviReportCommands", "&Print"), true, "print"},
    {Export, QT_TRANSLATE_NOOP("toviReportCommands", "&Export"), true, "export"},
    {Refresh, QT_TRANSLATE_NOOP("toviReportCommands", "Refresh"), true, "refresh"},
};

const QLatin1StringView kMenu[] = {
    NewReport, NewChart, {}, Properties, Delete, {}, Print, Export, {}, Refresh,
};
} // namespace

std::span<const toviReportCommandTag> toviReportCommands()
{
    return kCommands;
}

const toviReportCommandTag* toviFindReportCommand(const QString& id)
{
    for (const toviReportCommandTag& command : kCommands)
        if (command.id == id)
            return &command;
    return nullptr;
}

QString toviReportPageCommand(const QString& link)
{
    for (const toviReportCommandTag& command : kCommands)
        if (link == QLatin1String(command.pageCommand))
            return command.id;
    return QString();
}

bool toviReportCommandEnabled(const toviReportCommandTag& command, bool selected)
{
    return selected || !command.needsSelection;
}

std::span<const QLatin1StringView> toviReportMenuRows()
{
    return kMenu;
}
