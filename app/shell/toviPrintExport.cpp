/*
 * Shows the print and export option dialogs for a piece of XML content. Printing only reports
 * whether its dialog was accepted. Exporting, once accepted, asks for a file name and writes the
 * chosen format and content through CToviExporter, warning on failure.
 */
#include "toviPrintExport.h"

#include "CToviExportOptionsDlg.h"
#include "CToviPrintOptionsDlg.h"
#include "CToviPrintView.h"
#include "toviDialog.h"
#include "toviFileDialog.h"
#include "toviMessageBox.h"

bool toviShowPrintOptions(QWidget* parent, toviStyleSheet sheet, const QString& title, const QString& xml)
{
    // Returns true only when the dialog ends with Accepted.
    CToviPrintOptionsDlg dialog(sheet, title, xml, CToviPrintView::ForWindow(parent), parent);
    return toviExecDialog(dialog) == QDialog::Accepted;
}

bool toviShowExportOptions(QWidget* parent, toviExportKind kind, const QString& description,
                           const QString& xml, const QString& itemType)
{
    toviExportFormat format;
    QString content;
    {
        CToviExportOptionsDlg dialog(kind, description, xml, itemType, parent);
        if (toviExecDialog(dialog) != QDialog::Accepted)
            return false;
        format = dialog.GetFormat();
        content = dialog.GetContent();
    }
    // The file name offered is the description's, without what a file name
    // cannot hold.
    QString name = description.trimmed();
    // Only '/' is replaced: a description " Week 3/4 " is offered as "Week 3-4" plus the format's
    // suffix.
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    const QString path = toviGetSaveFileName(parent, QString(), name + CToviExporter::Suffix(format),
                                             CToviExporter::Filter(format), CToviExporter::Suffix(format));
    if (path.isEmpty())
        return false;
    QString error;
    // Write reports its failure text through error, which is shown in a warning box; cancelling
    // and failing both return false.
    if (!CToviExporter::Write(format, path, content, itemType, error))
    {
        toviShowMessageBox(error, QStringLiteral("Toviplan"), MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}
