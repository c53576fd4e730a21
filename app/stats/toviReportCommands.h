#pragma once

#include "toviCommandTable.h"

#include <QLatin1StringView>
#include <QString>

#include <span>

class CToviReportsView;

// The commands of the reports view as one table (toviCommandTable.h): their
// ids, menu texts, when each can be chosen, their page links and handlers,
// and the order of the view's menu (the header bar's menu button and the
// list's right-click menu show the same one). The main window's "NewReport"
// reaches the view under the same id.
namespace toviReportCommand
{
inline constexpr QLatin1StringView NewReport{"NewReport"};
inline constexpr QLatin1StringView NewChart{"NewChart"};
inline constexpr QLatin1StringView Properties{"Properties"};
inline constexpr QLatin1StringView Delete{"Delete"};
inline constexpr QLatin1StringView Print{"Print"};
inline constexpr QLatin1StringView Export{"Export"};
inline constexpr QLatin1StringView Refresh{"Refresh"};
} // namespace toviReportCommand

enum class toviReportEnable
{
    Always,
    Selected, // only while a report of the list is selected
};

// Texts are translated in the context "toviReportCommands".
using toviReportCommandTag = toviCommandTag<CToviReportsView, toviReportEnable>;

std::span<const toviReportCommandTag> toviReportCommands();
// The row of a command id; null for an unknown one.
const toviReportCommandTag* toviFindReportCommand(const QString& id);
// The command of a page's app: link ("edit" is Properties); empty for others.
QString toviReportPageCommand(const QString& link);
bool toviReportCommandEnabled(const toviReportCommandTag& command, bool selected);
QString toviReportCommandText(const toviReportCommandTag& command, bool selected);

// The view's menu, top to bottom: command ids, an empty one for a separator.
std::span<const QLatin1StringView> toviReportMenuRows();
