#pragma once

#include "CToviHtmlCtrl.h"
#include "CToviPathBuilder.h"
#include "CToviUpdateCheck.h"

#include <QDialog>
#include <QUrl>
#include <functional>

class CToviFetch;

// The page of the Resource Center: "RESCENTER.HTM", whose element "data"
// holds everything shown.
class CToviResCenterHtmlCtrl : public CToviHtmlCtrl
{
    Q_OBJECT

public:
    explicit CToviResCenterHtmlCtrl(QWidget* parent = nullptr);
};

// Tools > Resource Center: the catalogue of the configured base address
// ("soft/tovipe_<lang>.xml"), fetched in the background each time the dialog
// opens and shown through the style sheet of index 14. Its links install a
// workout or diet template after a question, or open a web page in the
// desktop's browser; nothing else is followed.
class CToviResCenterDlg : public QDialog
{
    Q_OBJECT

public:
    // Adds a fetched template to a builder's Templates; false with the
    // reasons in messages when it was not added.
    using Installer = std::function<bool(toviModuleType, const QByteArray&, QStringList&)>;
    using UrlOpener = std::function<bool(const QUrl&)>;

    CToviResCenterDlg(Installer installer, UrlOpener opener, QWidget* parent = nullptr);
    ~CToviResCenterDlg() override;

    CToviResCenterHtmlCtrl* GetHtmlCtrl() const { return m_pHtml; }
    // What "data" holds (or will hold once the page has loaded).
    QString GetContent() const { return m_csContent; }
    // The catalogue's address; empty before it was read or without options.
    QUrl GetCatalogueUrl() const { return m_CatalogueUrl; }

    // A command of the page's app: links ("installw::", "installd::",
    // "download::" and an address); others are ignored.
    void RunCommand(const QString& command);

    // The waits before the status text and before the fetch (ms).
    static constexpr int StatusDelay = 50;
    static constexpr int FetchDelay = 500;

signals:
    // "data" was given new content.
    void contentChanged(const QString& html);

private:
    void showContent(const QString& html);
    void showStatus(const QString& text) { showContent(toviResCenterText::Wrap(text)); }
    void startFetch();
    void onCatalogue();
    void installLink(toviModuleType type, const QString& link);
    void openItem(const QString& link);

    CToviResCenterHtmlCtrl* m_pHtml = nullptr;
    CToviFetch* m_pFetch = nullptr;
    Installer m_Installer;
    UrlOpener m_Opener;
    QString m_csContent;
    QUrl m_CatalogueUrl;
    QUrl m_BaseUrl;
};
