/*
 * Shows the Resource Center, a dialog hosting a web page that, after a delay, displays a catalogue
 * fetched from a configured address and transformed into HTML. Chained timers start the fetch, and
 * onCatalogue turns the reply into either a status line or the content. showContent stores the
 * content so that the documentComplete handler can insert it if the page loads later. Commands
 * from the page reach RunCommand, which either installs a template or opens a web link through the
 * opener. An install is checked and confirmed before the download and then handed to the
 * installer.
 */
#include "CToviResCenterDlg.h"

#include "CToviFetch.h"
#include "CToviXmlProc.h"
#include "toviAppCommand.h"
#include "toviGetLoginObject.h"
#include "toviMessageBox.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
void say(const QString& text, unsigned type)
{
    toviShowMessageBox(text, QStringLiteral("Toviplan"), type | MB_PLAINTEXT);
}
} // namespace

CToviResCenterHtmlCtrl::CToviResCenterHtmlCtrl(QWidget* parent) : CToviHtmlCtrl(parent) {}

CToviResCenterDlg::CToviResCenterDlg(Installer installer, UrlOpener opener, QWidget* parent)
    : QDialog(parent), m_pFetch(new CToviFetch(this)), m_Installer(std::move(installer)),
      m_Opener(std::move(opener))
{
    setObjectName(QStringLiteral("resCenterDlg"));
    setWindowTitle(tr("Resource Center"));
    resize(560, 460);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // CreateFromPlaceholder finds this widget by its object name, so the two names must match.
    auto* placeholder = new QWidget(this);
    placeholder->setObjectName(QStringLiteral("IDC_HTMLCTRL"));
    layout->addWidget(placeholder);

    m_pHtml = new CToviResCenterHtmlCtrl(this);
    m_pHtml->CreateFromPlaceholder(QStringLiteral("IDC_HTMLCTRL"), this);
    m_pHtml->SetHostFlag(CToviHtmlView::HostNoHelpMenu, true);
    connect(m_pHtml, &CToviHtmlView::appCommand, this, &CToviResCenterDlg::RunCommand);
    // Content set before the page completed loading waits for it.
    connect(m_pHtml, &CToviHtmlView::documentComplete, this,
            [this]
            {
                if (!m_csContent.isEmpty())
                    m_pHtml->SetElementHtml(QStringLiteral("data"), m_csContent);
            });
    connect(m_pFetch, &CToviFetch::finished, this, &CToviResCenterDlg::onCatalogue);
    m_pHtml->LoadPage(QStringLiteral("RESCENTER.HTM"));

    // The page keeps the keyboard, so Escape is a shortcut of the window
    // rather than the dialog's own key.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("closeButtons"));
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("closeButton"));
    buttons->setContentsMargins(8, 6, 8, 8);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QDialog::reject);

    // Both steps run from the event loop after the constructor returns. The status shows after
    // StatusDelay, and the fetch starts FetchDelay after that.
    QTimer::singleShot(StatusDelay, this,
                       [this]
                       {
                           showStatus(tr("Downloading data. Please wait..."));
                           QTimer::singleShot(FetchDelay, this, &CToviResCenterDlg::startFetch);
                       });
}

CToviResCenterDlg::~CToviResCenterDlg() = default;

void CToviResCenterDlg::showContent(const QString& html)
{
    m_csContent = html;
    // Before the page is ready the HTML is only stored, and the documentComplete handler inserts
    // it. contentChanged is emitted in both cases.
    if (m_pHtml->IsPageReady())
        m_pHtml->SetElementHtml(QStringLiteral("data"), html);
    emit contentChanged(html);
}

void CToviResCenterDlg::startFetch()
{
    const toviResCenterOptions options = toviResCenterOptions::Read();
    // The base address is kept for the install check, which tests template addresses against it.
    m_BaseUrl = QUrl(options.url);
    m_CatalogueUrl = options.CatalogueUrl();
    // An empty catalogue address stops here with a status message, and no fetch is started.
    if (m_CatalogueUrl.isEmpty())
    {
        showStatus(tr("Error - Cannot find connection options (internal)."));
        return;
    }
    m_pFetch->Start(m_CatalogueUrl);
}

void CToviResCenterDlg::onCatalogue()
{
    const QString error = toviResCenterText::FetchError(m_pFetch->GetResult(), m_pFetch->GetData());
    if (!error.isEmpty())
    {
        showStatus(error);
        return;
    }
    QString html;
    // A transformation that reports success but yields only whitespace is treated as the same
    // failure.
    if (CToviXmlProc::GetXmlTransformation(QString::fromUtf8(m_pFetch->GetData()), html,
                                           toviStyleSheet::ResourceCenter)
                .error != toviSuccess ||
        html.trimmed().isEmpty())
    {
        showStatus(tr("Error - Cannot apply transformation (internal)."));
        return;
    }
    showContent(html);
}

void CToviResCenterDlg::RunCommand(const QString& command)
{
    QString argument;
    // Commands are tried in this order, and a command matching none of them is ignored.
    if (toviMatchAppCommand(command, QStringLiteral("installw"), &argument))
        installLink(toviModuleWorkout, argument);
    else if (toviMatchAppCommand(command, QStringLiteral("installd"), &argument))
        installLink(toviModuleDiet, argument);
    else if (toviMatchAppCommand(command, QStringLiteral("download"), &argument))
        openItem(argument);
}

void CToviResCenterDlg::installLink(toviModuleType type, const QString& link)
{
    if (!toviGetLoginObject()->SomeoneLogged())
    {
        say(tr("You must be logged in prior to downloading and installing templates."),
            MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Only web addresses and the files of a local Resource Center are read;
    // a link the catalogue should not have is not even asked about.
    const QUrl address = toviResCenterAddress::Resolve(m_CatalogueUrl, link);
    if (!toviResCenterAddress::IsInstallable(address, m_BaseUrl))
    {
        say(tr("The program could not import the template.\n\nThe address of the template is "
               "not allowed."),
            MB_OK | MB_ICONWARNING);
        return;
    }
    if (toviShowMessageBox(tr("Are you sure you want to install this template?"), QStringLiteral("Toviplan"),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    QByteArray data;
    bool cancelled = false;
    const CToviFetch::Result result =
        CToviFetch::Run(this, address, tr("Downloading the template..."), data, &cancelled);
    // A download cancelled by the user ends silently, with no message.
    if (cancelled)
        return;
    if (const QString error = toviResCenterText::FetchError(result, data); !error.isEmpty())
    {
        say(error, MB_OK | MB_ICONWARNING);
        return;
    }
    QStringList messages;
    // With no installer set the import counts as failed. Any messages the installer collected are
    // appended, one per line.
    if (m_Installer && m_Installer(type, data, messages))
        say(tr("The template has been successfully imported."), MB_OK | MB_ICONINFORMATION);
    else
        say(tr("The program could not import the template.") +
                (messages.isEmpty() ? QString() : QStringLiteral("\n\n") + messages.join(QLatin1Char('\n'))),
            MB_OK | MB_ICONWARNING);
}

void CToviResCenterDlg::openItem(const QString& link)
{
    const QUrl address(link.trimmed());
    // Links that are not web addresses, or any link when no opener was given, are ignored without
    // a message.
    if (toviResCenterAddress::IsWeb(address) && m_Opener)
        m_Opener(address);
}
