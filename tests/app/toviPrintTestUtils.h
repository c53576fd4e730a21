#pragma once

// Answers the print dialog of the print view (CToviPrintView's printer
// chooser) for the lifetime of the object: each request is counted and
// answered with the next printer given (null: the user cancelled).

#include "CToviPrintView.h"

#include <QPrinter>
#include <deque>
#include <memory>

class toviPrinterScript
{
public:
    toviPrinterScript()
    {
        m_Previous = CToviPrintView::SetPrinterChooser(
            [this](QWidget*) -> std::unique_ptr<QPrinter>
            {
                ++m_nRequests;
                if (m_Printers.empty())
                    return nullptr;
                std::unique_ptr<QPrinter> printer = std::move(m_Printers.front());
                m_Printers.pop_front();
                return printer;
            });
    }
    ~toviPrinterScript() { CToviPrintView::SetPrinterChooser(m_Previous); }
    toviPrinterScript(const toviPrinterScript&) = delete;
    toviPrinterScript& operator=(const toviPrinterScript&) = delete;

    // The next request gets a printer that writes a PDF file to path.
    void PushPdf(const QString& path)
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        m_Printers.push_back(std::move(printer));
    }
    int Requests() const { return m_nRequests; }

private:
    CToviPrintView::PrinterChooser m_Previous;
    std::deque<std::unique_ptr<QPrinter>> m_Printers;
    int m_nRequests = 0;
};
