#pragma once

#include "CToviHtmlView.h"
#include "CToviModuleView.h"

#include <QDate>
#include <functional>
#include <memory>

class QPrinter;

// The print view: the hidden page ("PRINT.HTM") through which the program
// prints. Callers put the HTML to print into its element "data" (PutData),
// then Print: the page's right-aligned element "header" says whose profile
// it is and when it was printed, the user picks a printer in the print
// dialog, and the page goes to it.
//
// The main window keeps one in its slot 8; ForWindow finds it (or makes a
// hidden one for a window without it). The page loads when content is first
// put in; content given before it has loaded is put in once it has.
class CToviPrintView : public CToviHtmlView, public CToviModuleView
{
    Q_OBJECT

public:
    // Asks the user for a printer (the print dialog): the printer set up as
    // chosen, or null when the user cancelled. Tests answer it themselves.
    using PrinterChooser = std::function<std::unique_ptr<QPrinter>(QWidget* parent)>;
    // Installs chooser (empty: the print dialog again); returns the one it
    // replaces, so a test can put it back.
    static PrinterChooser SetPrinterChooser(PrinterChooser chooser);

    explicit CToviPrintView(QWidget* parent = nullptr);
    ~CToviPrintView() override;

    // The print view of widget's window: the main window's own, or a hidden
    // one made for that window the first time.
    static CToviPrintView* ForWindow(QWidget* widget);

    // "profile: <login> - printed on: <day in the user's long date format>".
    static QString HeaderText(const QString& loginName, const QDate& day);

    // Another profile (or none): what the previous one printed is dropped.
    void ReloadForProfile() override;

    // Replaces what the page's element "data" shows.
    void PutData(const QString& html);
    const QString& GetData() const { return m_csData; }
    // What the element "header" shows (set by Print).
    const QString& GetHeader() const { return m_csHeader; }
    // The page header and footer texts of the last Print.
    const QString& GetPageHeader() const { return m_csPageHeader; }
    const QString& GetPageFooter() const { return m_csPageFooter; }

    // Sets "header" for the logged-in profile and today, asks for a printer
    // and prints the page on it. header and footer are the texts printed
    // above and below the page's content; blank texts (the Print Options
    // dialog passes a single blank) print none, and the engine adds none of
    // its own. false when the user cancelled the print dialog or a print is
    // still running; printed() tells how the print ended.
    bool Print(const QString& header, const QString& footer);
    bool IsPrinting() const { return m_pPrinter != nullptr; }

signals:
    // A print ended: true when the page went to the printer.
    void printed(bool ok);

private:
    void ensurePage();
    void onDocumentComplete();
    // Puts header and data into the page, then runs then.
    void fillPage(const std::function<void()>& then);
    void startPrint();
    void onPrintFinished(bool ok);

    QString m_csData;
    QString m_csHeader;
    QString m_csPageHeader;
    QString m_csPageFooter;
    std::unique_ptr<QPrinter> m_pPrinter;
    bool m_bPageRequested = false;
    bool m_bPrintWaitsForPage = false;
};
