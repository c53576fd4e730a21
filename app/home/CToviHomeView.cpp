/*
 * Hosts the home page in an HTML control and fills its panels from profile data. Each panel's HTML
 * is kept in m_Panels so it can be replayed once the page finishes loading. BuildPage clears every
 * panel, runs a wait box that gathers the body and exercise statistics XML, then rebuilds the
 * welcome, statistics, quick link, reminder and tool panels through setPanel. Page links arrive as
 * appCommand strings in HandleAppCommand. It forwards some to the command sink, parses gotodate::
 * and tool:: arguments, and handles refresh, picture, print and export requests locally. No link
 * does anything while no user is logged in.
 */
#include "CToviHomeView.h"

#include "CToviCalendarData.h"
#include "CToviCommandSink.h"
#include "CToviHtmlCtrl.h"
#include "CToviOptions.h"
#include "CToviPathBuilder.h"
#include "CToviProfileCollection.h"
#include "CToviProfileOptions.h"
#include "CToviWaitDlg.h"
#include "CToviXmlProc.h"
#include "toviCalendarDates.h"
#include "toviFileDialog.h"
#include "toviGetLoginObject.h"
#include "toviHomePanels.h"
#include "toviMainMenu.h"
#include "toviMessageBox.h"
#include "toviPrintExport.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QMap>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace
{
// These ids name the page's panel elements; PanelIds lists them in the order they are replayed and
// cleared.
const QString kWelcome = QStringLiteral("welcome");
const QString kBodyStats = QStringLiteral("bodystats");
const QString kExoStats = QStringLiteral("exostats");
const QString kReminders = QStringLiteral("reminderpanel");
const QString kQuickLinks = QStringLiteral("quickpanel");
const QString kTools = QStringLiteral("toolspanel");
const QString kRecentFiles = QStringLiteral("mrupanel");

// These texts are only marked for translation here; tr translates them where they are shown.
const char* const kLoading = QT_TRANSLATE_NOOP("CToviHomeView", "Loading profile data. Please wait...");
const char* const kRefreshing = QT_TRANSLATE_NOOP("CToviHomeView", "Refreshing profile data. Please wait...");
// Command prefixes; the text after them is the argument, as in gotodate::<seconds> or
// tool::<index>.
const QString kGoToDate = QStringLiteral("gotodate::");
const QString kTool = QStringLiteral("tool::");
const char* const kBodyTitle = QT_TRANSLATE_NOOP("CToviHomeView", "Latest Body Statistics");
const char* const kExerciseTitle = QT_TRANSLATE_NOOP("CToviHomeView", "Latest Exercise Statistics");

// The profile picture is shown from the page as a data: URL of this size at
// most, so the page needs no access to the user's files.
constexpr int kPictureSize = 120;

// A command the page forwards to the main window as it is.
const QHash<QString, QString>& ForwardedCommands()
{
    using namespace toviCommand;
    // Built once on first use. The values are main window command ids, sent unchanged through the
    // sink.
    static const QHash<QString, QString> commands = {
        {QStringLiteral("menu_logout"), Logout},
        {QStringLiteral("options"), Options},
        {QStringLiteral("backup"), BackupRestore},
        {QStringLiteral("password"), ChangePassword},
        {QStringLiteral("newworkout"), NewWorkout},
        {QStringLiteral("newdiet"), NewDiet},
        {QStringLiteral("statssheet"), OpenStatisticsSheet},
        {QStringLiteral("blog"), EditBlog},
        {QStringLiteral("newreport"), NewReport},
        {QStringLiteral("newalbum"), NewAlbum},
    };
    return commands;
}

bool OptionOn(const CToviOptions& options, const char* name)
{
    int value = 0;
    // A missing option and a value of 0 both count as off.
    return options.GetNumber(QStringLiteral("homepage"), QLatin1String(name), value) && value != 0;
}

// A picture file as a data: URL of a scaled copy; the default picture when
// it cannot be read.
QString PictureUrl(const QString& file)
{
    QImageReader reader(file);
    // With auto-transform on, the image's stored orientation is applied before scaling.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return QStringLiteral("DEFAULTPIC.JPG");
    // Only larger images are scaled, keeping their aspect ratio: a 480 by 240 photo becomes 120 by
    // 60, while a 100 by 80 one is kept as it is.
    const QImage scaled =
        image.width() > kPictureSize || image.height() > kPictureSize
            ? image.scaled(kPictureSize, kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : image;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The scaled copy is encoded as PNG, and its bytes are base64-encoded into the URL.
    scaled.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}
} // namespace

CToviHomeView::CToviHomeView(CToviCommandSink* sink, QWidget* parent) : QWidget(parent), m_pSink(sink)
{
    setObjectName(QStringLiteral("homeView"));
    m_pPage = new CToviHtmlCtrl(this);
    m_pPage->setObjectName(QStringLiteral("homePage"));
    m_pPage->SetLoadWhenShown(true);
    m_pPage->LoadPage(QStringLiteral("HOME.HTM"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pPage);
    // Every link command on the page goes through HandleAppCommand.
    connect(m_pPage, &CToviHtmlView::appCommand, this, &CToviHomeView::HandleAppCommand);
    // Whatever was built before the page loaded goes in now.
    connect(m_pPage, &CToviHtmlView::documentComplete, this,
            [this]
            {
                // Panels set before the document existed are replayed from m_Panels, which
                // setPanel updates on each call.
                for (const QString& id : PanelIds())
                    m_pPage->SetElementHtml(id, m_Panels.value(id));
            });
    // The profile panel and the statistics show the profile's units.
    connect(&CToviUnitsNotifier::Instance(), &CToviUnitsNotifier::unitsChanged, this,
            [this] { BuildPage(); });
}

CToviHomeView::~CToviHomeView() = default;

const QStringList& CToviHomeView::PanelIds()
{
    static const QStringList ids = {kWelcome,    kBodyStats, kExoStats,   kReminders,
                                    kQuickLinks, kTools,     kRecentFiles};
    return ids;
}

void CToviHomeView::setPanel(const QString& id, const QString& html)
{
    // The stored copy is what the documentComplete handler applies again after the page loads.
    m_Panels.insert(id, html);
    m_pPage->SetElementHtml(id, html);
}

void CToviHomeView::clearPanels()
{
    // Clearing the XML makes the print and export commands do nothing until the next build, since
    // HandleAppCommand skips them when their XML is empty.
    m_csBodyXml.clear();
    m_csExerciseXml.clear();
    for (const QString& id : PanelIds())
        setPanel(id, QString());
}

void CToviHomeView::ReloadForProfile()
{
    // BuildPage clears again by itself; this first clear still empties the page when no one is
    // logged in and BuildPage returns early.
    clearPanels();
    BuildPage();
}

bool CToviHomeView::BuildPage(const QString& busyText)
{
    const QString login = toviGetLoginObject()->GetLoginName();
    // Without a login the page is left as it is and false is returned.
    if (login.isEmpty())
        return false;
    clearPanels();
    CToviWaitDlg wait(CToviWaitDlg::HomeStatistics, busyText.isEmpty() ? tr(kLoading) : busyText, login,
                      QString(), this);
    // The box is the active window while it runs; the window gets the keys
    // back (its accelerators) once it has closed.
    QWidget* top = window();
    // Run blocks until the wait box closes; its documents are read afterwards.
    wait.Run();
    if (top->isVisible() && QApplication::activeWindow() != top)
        top->activateWindow();
    // value() gives an empty string for a missing document, and buildStatsPanel then skips that
    // panel.
    m_csBodyXml = wait.GetDocuments().value(0);
    m_csExerciseXml = wait.GetDocuments().value(1);

    RebuildWelcomePanel();
    buildStatsPanel(m_csBodyXml, toviStyleSheet::BodyStatsPanel, kBodyStats,
                    QStringLiteral("$BODYSTATS_MENU"), QStringLiteral("bodystatsprint"),
                    QStringLiteral("bodystatsexport"));
    buildStatsPanel(m_csExerciseXml, toviStyleSheet::ExerciseStatsPanel, kExoStats,
                    QStringLiteral("$EXOSTATS_MENU"), QStringLiteral("exostatsprint"),
                    QStringLiteral("exostatsexport"));
    const CToviOptions options;
    // Quick links and tools appear only when their homepage options are nonzero; the reminder
    // panel is always built.
    if (OptionOn(options, "quicklinks"))
        setPanel(kQuickLinks, toviHomeQuickLinksHtml());
    buildReminders();
    // The recent files panel has nothing to list yet: mrupanel stays empty.
    if (OptionOn(options, "tools"))
        buildTools();
    return true;
}

void CToviHomeView::RebuildWelcomePanel()
{
    const QString login = toviGetLoginObject()->GetLoginName();
    if (login.isEmpty())
        return;
    QString name = tr("No Name");
    QString picture;
    const CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
    // profiles[login] is null for an unknown login, which keeps the No Name text and no picture.
    if (const CToviProfile* profile = profiles[login])
    {
        name = profile->GetFirstName();
        // An empty first name falls back to the login.
        if (name.isEmpty())
            name = login;
        picture = profile->GetPicture();
    }
    setPanel(kWelcome, toviHomeWelcomeHtml(name, picture.isEmpty() ? QString() : PictureUrl(picture)));
}

void CToviHomeView::buildStatsPanel(const QString& xml, toviStyleSheet sheet, const QString& id,
                                    const QString& marker, const QString& print, const QString& exportCommand)
{
    // Empty XML or a failed transformation leaves the panel as clearPanels left it, empty.
    if (xml.isEmpty())
        return;
    QString transformed;
    if (CToviXmlProc::GetXmlTransformation(xml, transformed, sheet).error != toviSuccess)
        return;
    setPanel(id, toviHomeStatsPanel(transformed, marker, print, exportCommand));
}

QDate CToviHomeView::todayDate() const
{
    // m_Today, when set, replaces the system date for the reminder window.
    return m_Today.isValid() ? m_Today : QDate::currentDate();
}

void CToviHomeView::buildReminders()
{
    int option = 0;
    CToviOptions().GetNumber(QStringLiteral("reminder"), QStringLiteral("previewrange"), option);
    // toviHomePreviewRange maps the stored option to a number of days, used on both sides of
    // today, so the window spans twice the range plus today.
    const int range = toviHomePreviewRange(option);
    const QDate today = todayDate();
    const QDate first = today.addDays(-range);
    const QDate last = today.addDays(range);

    // Each month file of the range is read once.
    CToviCalendarData calendar(toviGetLoginObject()->GetLoginName());
    // The QMap keeps rows sorted by date with one entry per day. Only set reminders (1) inside the
    // window are kept; done ones (2) are left out.
    QMap<QDate, QString> reminders;
    // The loop starts on the first day of first's month, so the partial months at both ends are
    // read too. With first on the 28th of one month and last on the 3rd two months later, it reads
    // three month files.
    for (QDate month(first.year(), first.month(), 1); month <= last; month = month.addMonths(1))
        for (const toviCalendarDayTag& day : calendar.ReadMonth(month, false))
            if (day.reminder == 1 && day.date >= first && day.date <= last)
                reminders.insert(day.date, day.reminderText);

    QList<toviHomeReminderTag> rows;
    for (auto it = reminders.cbegin(); it != reminders.cend(); ++it)
        rows.append({it.key(), it.value()});
    setPanel(kReminders, toviHomeRemindersHtml(rows, today));
}

void CToviHomeView::buildTools()
{
    // Without a tools provider the panel is built from an empty list.
    setPanel(kTools, toviHomeToolsHtml(m_ToolsProvider ? m_ToolsProvider() : QList<QStringList>()));
}

void CToviHomeView::putPicture(const QString& file)
{
    const QString login = toviGetLoginObject()->GetLoginName();
    CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
    // Nothing happens for an unknown login.
    CToviProfile* profile = profiles[login];
    if (!profile)
        return;
    // An empty file name clears the picture. A failed set or save is reported and leaves the
    // welcome panel unchanged.
    if (!profile->SetPicture(file) || profiles.Serialize() != toviSuccess)
    {
        toviMessageBox(MB_OK | MB_ICONWARNING, tr("The picture could not be saved in your profile."));
        return;
    }
    RebuildWelcomePanel();
}

void CToviHomeView::goToDateCommand(const QString& argument)
{
    // Only a plain decimal number of a day the calendar can show.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]{1,15}$"));
    // The pattern allows an optional minus and 1 to 15 digits, which keeps toLongLong within
    // range. The converted day must then lie between the calendar's first and last day.
    if (!number.match(argument).hasMatch())
        return;
    const QDate day = CToviCalendarData::DayFromSeconds(argument.toLongLong());
    if (!day.isValid() || day < toviCalendarFirstDay() || day > toviCalendarLastDay())
        return;
    // m_GoToDate receives the seconds value, not the converted QDate.
    if (m_GoToDate)
        m_GoToDate(argument.toLongLong());
}

void CToviHomeView::HandleAppCommand(const QString& command)
{
    if (!toviGetLoginObject()->SomeoneLogged())
        return;
    // Forwarded commands are matched first, so "blog" for example reaches the sink as EditBlog.
    if (const auto forwarded = ForwardedCommands().constFind(command);
        forwarded != ForwardedCommands().cend())
    {
        if (m_pSink)
            m_pSink->SendCommand(*forwarded);
        return;
    }
    if (command.startsWith(kGoToDate))
        return goToDateCommand(command.mid(kGoToDate.size()));
    if (command.startsWith(kTool))
    {
        bool ok = false;
        const int index = command.mid(kTool.size()).toInt(&ok);
        // Only a whole, non-negative index is forwarded, rebuilt from the parsed number, so text
        // like "tool::3x" is dropped.
        if (ok && index >= 0 && m_pSink)
            m_pSink->SendCommand(QStringLiteral("tool::%1").arg(index));
        return;
    }
    // The remaining commands are matched exactly. refresh passes the refreshing text to the wait
    // box instead of the loading text, and print and export are ignored while their XML is empty.
    if (command == QLatin1String("refresh"))
        BuildPage(tr(kRefreshing));
    else if (command == QLatin1String("profile"))
    {
        if (m_pSink)
            m_pSink->SendCommand(toviCommand::ProfileInformation);
        // The welcome panel is rebuilt right after the profile command is sent.
        RebuildWelcomePanel();
    }
    else if (command == QLatin1String("addpicture"))
    {
        const QString file = toviGetOpenFileName(
            this, QString(), QString(),
            tr("Image Files (*.BMP, *.JPG, *.GIF)|*.JPG; *.GIF; *.BMP|BMP Files(*.BMP)|*.bmp|JPEG "
               "Files(*.JPG)|*.jpg|GIF Files(*.GIF)|*.gif|"));
        if (!file.isEmpty())
            putPicture(file);
    }
    else if (command == QLatin1String("deletepicture"))
        putPicture(QString());
    else if (command == QLatin1String("bodystatsprint") && !m_csBodyXml.isEmpty())
        toviShowPrintOptions(this, toviStyleSheet::BodyStatsPrint, tr(kBodyTitle), m_csBodyXml);
    else if (command == QLatin1String("bodystatsexport") && !m_csBodyXml.isEmpty())
        toviShowExportOptions(this, toviExportKind::BodyStats, tr(kBodyTitle), m_csBodyXml, QString());
    else if (command == QLatin1String("exostatsprint") && !m_csExerciseXml.isEmpty())
        toviShowPrintOptions(this, toviStyleSheet::ExerciseStatsPrint, tr(kExerciseTitle), m_csExerciseXml);
    else if (command == QLatin1String("exostatsexport") && !m_csExerciseXml.isEmpty())
        toviShowExportOptions(this, toviExportKind::ExerciseStats, tr(kExerciseTitle), m_csExerciseXml,
                              QString());
    else if (command == QLatin1String("mruclear"))
        toviMessageBox(MB_OK, "clear MRU LIST");
}
