#pragma once

#include "CToviPathBuilder.h"
#include "toviModelGlobal.h"

#include <QCoreApplication>
#include <QString>

// The formats of an export, in the order the Export Options dialog offers
// them.
enum class toviExportFormat
{
    Html = 0,
    Xml = 1,
    Tvp = 2,
};

// What is exported; it picks the style sheet of the HTML page.
enum class toviExportKind
{
    Item,          // the builder's workout and diet files, the statistics sheet
    Report,        // a statistics report or chart
    BodyStats,     // the latest body statistics
    ExerciseStats, // the latest exercise statistics
};

// Export of the program's XML as a file the user keeps or sends on: an HTML
// page made by the print style sheet of its kind, the XML itself, or (workout
// and diet files only) a transfer file that the program imports again.
//
// Everything is written through a temporary file renamed into place: a
// failed export leaves the target as it was. HTML pages are UTF-8 and say so
// in their head; XML files are written by the XML layer in windows-1252
// (characters outside it as character references), transfer files as
// CToviTransferFile writes them.
class TOVIMODEL_EXPORT CToviExporter
{
    Q_DECLARE_TR_FUNCTIONS(CToviExporter)

public:
    // The style sheet of the page that is printed and exported for kind.
    static toviStyleSheet PrintSheet(toviExportKind kind);

    // Transfer files are offered for workout and diet files alone.
    static bool OffersTvp(toviExportKind kind, const QString& itemType);

    // The save dialog's filter ("HTML Files (*.htm)|*.htm|") and default
    // extension (".htm") of a format.
    static QString Filter(toviExportFormat format);
    static QString Suffix(toviExportFormat format);

    // The XML an export of kind writes or transforms: for an item the item's
    // processed form (its "processed" copy with the CDATA markers turned back
    // and description as its name; one is built when the document has
    // none; a statistics sheet's document, of type "stats", as it is); the
    // XML unchanged for other kinds.
    static QString ExportedXml(toviExportKind kind, const QString& description, const QString& xml);

    // The text written for the format: for HTML the transformed page, for XML
    // ExportedXml, for TVP the document unchanged. false, with error set to
    // the transformation's description, when the HTML cannot be made.
    static bool Prepare(toviExportKind kind, toviExportFormat format, const QString& description,
                        const QString& xml, QString& content, QString& error);

    // The style element of exported pages: the rules of the print page.
    static QString StyleBlock();
    // body in a page: head with its charset, title and the style element.
    static QString WrapHtml(const QString& title, const QString& body);

    // Writes content (from Prepare) to path. itemType ("workout" or "diet")
    // picks a transfer file's marker. false, with the file untouched and
    // error "The file could not be written." followed by why, on failure.
    static bool Write(toviExportFormat format, const QString& path, const QString& content,
                      const QString& itemType, QString& error);

    static QString CannotWriteText() { return tr("The file could not be written."); }
};
