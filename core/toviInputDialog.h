#pragma once

#include "toviCoreGlobal.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The small question of one line of text ("Folder name:"), through the same
// kind of seam as toviMessageBox and the file dialogs: the handler (tests)
// answers first, then the presenter that the program installs at start-up
// (toviInstallWindowDialogs of toviCtrls). With neither, the request is
// written to standard error and answered as cancelled, so nothing changes.
struct toviInputRequest
{
    QString caption;
    QString label;
    QString text;      // shown in the field, selected
    int maxLength = 0; // characters the field takes; 0 for no limit
    QWidget* parent = nullptr;
};

// The text typed (as typed, not trimmed), or no value for "cancelled".
using toviInputHandler = std::function<std::optional<QString>(const toviInputRequest&)>;
TOVICORE_EXPORT void toviSetInputHandler(toviInputHandler handler);
TOVICORE_EXPORT void toviSetInputPresenter(toviInputHandler presenter);

TOVICORE_EXPORT std::optional<QString> toviGetText(QWidget* parent, const QString& caption,
                                                   const QString& label, const QString& text = {},
                                                   int maxLength = 0);
