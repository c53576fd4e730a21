#pragma once

#include "CToviExporter.h"

#include <QString>

class QWidget;

// The two ways every module hands its XML to the user outside the program.
// parent: a widget of the window asking (dialogs are centred on it, and the
// print view is that window's own).

// "Print Options" for the XML, printed through the program's style sheet
// sheet or the user's own, under title. true when
// the page went to the print view (the print dialog may still be cancelled).
bool toviShowPrintOptions(QWidget* parent, toviStyleSheet sheet, const QString& title, const QString& xml);

// "Export Options" for the XML of kind (CToviExporter) under description,
// then the save dialog for the chosen format; itemType ("workout", "diet" or
// anything else) decides whether a transfer file is offered. true when a file
// was written; a failed write says so ("The file could not be written.").
bool toviShowExportOptions(QWidget* parent, toviExportKind kind, const QString& description,
                           const QString& xml, const QString& itemType);
