/*
 * Shows a modal box with a bold message over an endless busy bar and, once the box is on screen,
 * builds its mode's documents on this thread and then accepts itself. Run resets the results and
 * enters exec. showEvent and each paintEvent queue runWork through timers, and m_bStarted lets
 * only the first of these calls do the work. runWork puts one entry per step into m_Documents and
 * the first reason a step failed into m_csLastError. GenerateReport wraps the Report mode for one
 * definition.
 */
#include "CToviWaitDlg.h"

#include "CToviOptions.h"
#include "CToviProfileOptions.h"
#include "CToviReportDefinitions.h"
#include "CToviReportGenerator.h"

#include <QLabel>
#include <QPaintEvent>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
const QColor kBackground(123, 164, 224);
// The longest the box waits for being drawn before it starts the work.
constexpr int kStartDelayMs = 200;
} // namespace

CToviWaitDlg::CToviWaitDlg(Mode mode, const QString& message, const QString& login, const QString& id,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_Mode(mode),
      m_csLogin(login), m_csId(id)
{
    setObjectName(QStringLiteral("waitBox"));
    setWindowTitle(tr("Please Wait..."));
    setModal(true);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kBackground);
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);

    m_pMessage = new QLabel(message, this);
    m_pMessage->setObjectName(QStringLiteral("message"));
    QFont font = m_pMessage->font();
    font.setBold(true);
    m_pMessage->setFont(font);
    auto* bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("progress"));
    // A range of 0 to 0 turns the bar into a busy indicator with no progress.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(12);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(10);
    layout->addWidget(m_pMessage);
    layout->addWidget(bar);
    setMinimumWidth(300);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString CToviWaitDlg::GetMessage() const
{
    return m_pMessage->text();
}

void CToviWaitDlg::Run()
{
    m_bStarted = false;
    m_Documents.clear();
    m_csLastError.clear();
    exec();
}

void CToviWaitDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // This is the fallback for a box that is not painted: after the delay the work starts anyway,
    // and whichever timer fires second finds m_bStarted already set.
    QTimer::singleShot(kStartDelayMs, this, &CToviWaitDlg::runWork);
}

void CToviWaitDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // The message is on the screen: the work can start. It runs from the
    // event loop, so this paint reaches the screen first.
    QTimer::singleShot(0, this, &CToviWaitDlg::runWork);
}

void CToviWaitDlg::runWork()
{
    if (m_bStarted)
        return;
    m_bStarted = true;
    CToviReportGenerator generator(m_csLogin);
    // Every document is kept, empty ones too, so positions match the steps. Only the first
    // failure's error is taken, so when both home documents fail, the body one is reported.
    const auto keep = [&](const QString& document)
    {
        m_Documents.append(document);
        if (document.isEmpty() && m_csLastError.isEmpty())
            m_csLastError = generator.GetLastError();
    };
    switch (m_Mode)
    {
    case HomeStatistics:
    {
        CToviProfileOptions options;
        options.Read(CToviOptions());
        keep(generator.LatestBodyStatistics());
        keep(generator.LatestExerciseStatistics(options.m_nExStatsDays));
        break;
    }
    case Report:
    {
        CToviReportDefinitions definitions(m_csLogin);
        toviReportDefinitionTag definition;
        if (definitions.Get(m_csId, definition))
            keep(generator.Generate(definition));
        else
        {
            // An empty slot still stands for the report, so GenerateReport returns an empty text
            // together with the definitions' error.
            m_Documents.append(QString());
            m_csLastError = definitions.GetLastError();
        }
        break;
    }
    }
    // reject does nothing, so only accept closes the box and lets exec in Run return.
    accept();
}

QString CToviWaitDlg::GenerateReport(QWidget* parent, const QString& login, const QString& id, QString& error)
{
    CToviWaitDlg box(Report, tr("Generating Report. Please wait..."), login, id, parent);
    box.Run();
    error = box.GetLastError();
    return box.GetDocuments().value(0);
}
