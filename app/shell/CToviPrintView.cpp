/*
 * Keeps a hidden web page, loaded on first use, into which stored texts are written, and prints it
 * on a printer picked through a replaceable chooser. PutData and Print store their texts, then
 * either fill the page at once or leave that to onDocumentComplete once the page has loaded.
 * m_bPrintWaitsForPage carries a pending print across that wait. A print owns its QPrinter in
 * m_pPrinter from Print until onPrintFinished releases it, and that pointer alone marks a print as
 * running.
 */
#include "CToviPrintView.h"

#include "CToviHtmlPage.h"
#include "toviGetLoginObject.h"

#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <utility>

namespace
{
// Function-local static: one chooser shared by every view, empty until SetPrinterChooser installs
// one.
CToviPrintView::PrinterChooser& chooser()
{
    static CToviPrintView::PrinterChooser installed;
    return installed;
}

// Returns null when the dialog is cancelled, and the unused printer is destroyed with it.
std::unique_ptr<QPrinter> showPrintDialog(QWidget* parent)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return printer;
}

// A blank text (the Print Options dialog passes a single blank) prints nothing.
QString pageText(const QString& text)
{
    return text.trimmed().isEmpty() ? QString() : text.toHtmlEscaped();
}
} // namespace

CToviPrintView::PrinterChooser CToviPrintView::SetPrinterChooser(PrinterChooser replacement)
{
    // exchange puts the replacement in place and hands back the previous chooser in one step.
    return std::exchange(chooser(), std::move(replacement));
}

CToviPrintView::CToviPrintView(QWidget* parent) : CToviHtmlView(parent)
{
    setObjectName(QStringLiteral("printView"));
    connect(this, &CToviHtmlView::documentComplete, this, &CToviPrintView::onDocumentComplete);
    connect(this, &QWebEngineView::printFinished, this, &CToviPrintView::onPrintFinished);
    // The whole document prints, however long: the page keeps its scroll bars.
    SetHostFlag(HostNoScroll, false);
}

void CToviPrintView::ensurePage()
{
    // The page loads when it is first needed, not with the main window.
    if (!std::exchange(m_bPageRequested, true))
        LoadPage(QStringLiteral("PRINT.HTM"));
}

CToviPrintView::~CToviPrintView() = default;

CToviPrintView* CToviPrintView::ForWindow(QWidget* widget)
{
    QWidget* top = widget ? widget->window() : nullptr;
    if (!top)
        return nullptr;
    // Repeated calls for the same window return the view already among its descendants. Only the
    // first call creates one, parented to the top-level window so it lives as long as that window.
    if (auto* view = top->findChild<CToviPrintView*>())
        return view;
    auto* view = new CToviPrintView(top);
    view->hide();
    return view;
}

QString CToviPrintView::HeaderText(const QString& loginName, const QDate& day)
{
    return tr("profile: %1 - printed on: %2")
        .arg(loginName, QLocale::system().toString(day, QLocale::LongFormat));
}

void CToviPrintView::ReloadForProfile()
{
    m_csHeader.clear();
    m_csData.clear();
    if (IsPageReady())
        fillPage({});
}

void CToviPrintView::PutData(const QString& html)
{
    m_csData = html;
    ensurePage();
    if (IsPageReady())
        fillPage({});
}

bool CToviPrintView::Print(const QString& header, const QString& footer)
{
    if (IsPrinting())
        return false;
    // Recomputed at every print, so the login and date are those of the moment of printing.
    m_csHeader = HeaderText(toviGetLoginObject()->GetLoginName(), QDate::currentDate());
    m_csPageHeader = header;
    m_csPageFooter = footer;
    // Copied before the call, so installing a new chooser during it cannot destroy the function
    // being run.
    const PrinterChooser choose = chooser();
    std::unique_ptr<QPrinter> printer = choose ? choose(window()) : showPrintDialog(window());
    if (!printer)
        return false;
    m_pPrinter = std::move(printer);
    ensurePage();
    if (IsPageReady())
        fillPage([this] { startPrint(); });
    else
        m_bPrintWaitsForPage = true;
    return true;
}

void CToviPrintView::onDocumentComplete()
{
    // The flag is cleared as it is read, so a later reload of the page only refills it and does
    // not print a second time.
    if (std::exchange(m_bPrintWaitsForPage, false))
        fillPage([this] { startPrint(); });
    else
        fillPage({});
}

void CToviPrintView::fillPage(const std::function<void()>& then)
{
    SetElementHtml(QStringLiteral("pagehead"), pageText(m_csPageHeader));
    SetElementHtml(QStringLiteral("header"), m_csHeader.toHtmlEscaped());
    SetElementHtml(QStringLiteral("data"), m_csData);
    SetElementHtml(QStringLiteral("pagefoot"), pageText(m_csPageFooter));
    if (!then)
        return;
    // Scripts run in the order they were sent: once this one answers, the
    // page holds everything above.
    HtmlPage()->runJavaScript(QStringLiteral("0"), [then](const QVariant&) { then(); });
}

void CToviPrintView::startPrint()
{
    if (m_pPrinter)
        QWebEngineView::print(m_pPrinter.get());
}

void CToviPrintView::onPrintFinished(bool ok)
{
    // The engine is done with the printer once it says so; it goes after
    // the signal has reached everyone.
    QTimer::singleShot(0, this,
                       [this, ok]
                       {
                           // Resetting first clears IsPrinting before printed is emitted, so a
                           // receiver of the signal may start the next print.
                           m_pPrinter.reset();
                           emit printed(ok);
                       });
}
