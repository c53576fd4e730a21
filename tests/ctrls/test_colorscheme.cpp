// The colour schemes: which one is shown (override, desktop portal, platform
// palette), readable text in both, the pages' style sheet holding the same
// colours, and the desktop's preference read and followed over a private
// D-Bus session bus with a small settings portal of the test.

#include "CToviColorScheme.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusVariant>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyle>
#include <QThread>
#include <gtest/gtest.h>

#include <cstring>
#include <link.h>
#include <map>

namespace
{
using Scheme = CToviColorScheme::Scheme;
using Role = CToviColorScheme::Role;

// The name of the style that draws the widgets, seen through a proxy.
QString drawingStyleName()
{
    QStyle* style = QApplication::style();
    if (auto* proxy = qobject_cast<QProxyStyle*>(style))
        style = proxy->baseStyle();
    return style->name().toLower();
}

TEST(ColorScheme, ResolveOrder)
{
    const struct
    {
        const char* override;
        std::optional<uint> portal;
        bool platformDark;
        Scheme expected;
    } cases[] = {
        {"dark", 2u, false, CToviColorScheme::Dark},   // the override beats the portal
        {"LIGHT ", 1u, true, CToviColorScheme::Light}, // any case, spaces around
        {"", 1u, false, CToviColorScheme::Dark},
        {"", 2u, true, CToviColorScheme::Light}, // the portal beats the platform
        {"", 0u, true, CToviColorScheme::Dark},  // no preference: the platform's
        {"", 0u, false, CToviColorScheme::Light},
        {"", 7u, true, CToviColorScheme::Dark}, // unknown values say nothing
        {"", std::nullopt, true, CToviColorScheme::Dark},
        {"", std::nullopt, false, CToviColorScheme::Light},
        {"auto", 1u, false, CToviColorScheme::Dark}, // no valid override
        {"blue", std::nullopt, false, CToviColorScheme::Light},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CToviColorScheme::Resolve(QString::fromLatin1(c.override), c.portal, c.platformDark),
                  c.expected)
            << c.override << " " << c.portal.value_or(99) << " " << c.platformDark;
}

TEST(ColorScheme, PortalReplyValue)
{
    const auto wrap = [](const QVariant& v) { return QVariant::fromValue(QDBusVariant(v)); };
    const struct
    {
        const char* what;
        QVariant reply;
        std::optional<uint> expected;
    } cases[] = {
        {"bare", QVariant(uint(1)), 1u},
        {"one variant", wrap(QVariant(uint(2))), 2u},
        {"variant in variant", wrap(wrap(QVariant(uint(1)))), 1u},
        {"signed", wrap(QVariant(int(0))), 0u},
        {"negative", wrap(QVariant(int(-1))), std::nullopt},
        {"text", wrap(QVariant(QStringLiteral("1"))), std::nullopt},
        {"empty variant", wrap(QVariant()), std::nullopt},
        {"nothing", QVariant(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CToviColorScheme::PortalValue(c.reply), c.expected) << c.what;
}

// Body text, secondary text, links, the head bands' texts and selected rows
// read at WCAG AA (4.5:1) on the surfaces they are drawn on, in both schemes.
TEST(ColorScheme, TextContrast)
{
    const std::pair<Role, Role> pairs[] = {
        {CToviColorScheme::Text, CToviColorScheme::Surface},
        {CToviColorScheme::Text, CToviColorScheme::SurfaceAlt},
        {CToviColorScheme::Text, CToviColorScheme::Button},
        {CToviColorScheme::Text, CToviColorScheme::CardBottom},
        {CToviColorScheme::Muted, CToviColorScheme::Surface},
        {CToviColorScheme::Muted, CToviColorScheme::SurfaceAlt},
        {CToviColorScheme::Accent, CToviColorScheme::Surface},
        {CToviColorScheme::Accent, CToviColorScheme::CardBottom},
        {CToviColorScheme::HeadText, CToviColorScheme::HeadTop},
        {CToviColorScheme::HeadText, CToviColorScheme::HeadBottom},
        {CToviColorScheme::HeadSubtext, CToviColorScheme::HeadBottom},
        {CToviColorScheme::HighlightText, CToviColorScheme::Highlight},
    };
    for (const Scheme scheme : {CToviColorScheme::Light, CToviColorScheme::Dark})
        for (const auto& [text, back] : pairs)
        {
            const double ratio = toviContrastRatio(CToviColorScheme::Color(text, scheme),
                                                   CToviColorScheme::Color(back, scheme));
            EXPECT_GE(ratio, 4.5) << CToviColorScheme::Table()[text].name << " on "
                                  << CToviColorScheme::Table()[back].name
                                  << (scheme ? " (dark)" : " (light)");
        }
    // The formula itself: black on white is 21, a colour on itself 1.
    EXPECT_NEAR(toviContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(toviContrastRatio(QColor(0x77, 0x77, 0x77), QColor(Qt::white)), 4.48, 0.01);
}

// The custom properties of one rule of the style sheet, by the rule's
// selector as written.
std::map<QString, QString> cssProperties(const QString& css, const QString& selector)
{
    std::map<QString, QString> properties;
    const int at = css.indexOf(selector + QStringLiteral(" {"));
    if (at < 0)
        return properties;
    const int open = css.indexOf(QLatin1Char('{'), at);
    const int close = css.indexOf(QLatin1Char('}'), open);
    static const QRegularExpression property(QStringLiteral("--tovi-([a-z-]+)\\s*:\\s*([^;]+);"));
    for (auto it = property.globalMatch(css.mid(open, close - open)); it.hasNext();)
    {
        const auto m = it.next();
        properties[m.captured(1)] = m.captured(2).trimmed().toLower();
    }
    return properties;
}

// The pages' style sheet defines every colour of the table, with the same
// value, for the light scheme, the dark class the program sets and the
// engine's own dark preference.
TEST(ColorScheme, StyleSheetAgreesWithTable)
{
    QFile file(QStringLiteral(TOVI_SOURCE_DIR "/app/res/COMMON.CSS"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString css = QString::fromUtf8(file.readAll());
    const struct
    {
        const char* selector;
        Scheme scheme;
    } rules[] = {
        {":root", CToviColorScheme::Light},
        {"html.dark", CToviColorScheme::Dark},
        {"html:not(.light)", CToviColorScheme::Dark},
    };
    for (const auto& rule : rules)
    {
        const auto properties = cssProperties(css, QString::fromLatin1(rule.selector));
        ASSERT_FALSE(properties.empty()) << rule.selector;
        for (const auto& entry : CToviColorScheme::Table())
        {
            const auto found = properties.find(QString::fromLatin1(entry.name));
            ASSERT_NE(found, properties.end()) << rule.selector << " --tovi-" << entry.name;
            const QColor expected =
                QColor::fromRgb(rule.scheme == CToviColorScheme::Dark ? entry.dark : entry.light);
            EXPECT_EQ(found->second, expected.name()) << rule.selector << " --tovi-" << entry.name;
        }
    }
}

TEST(ColorScheme, PaletteOfEachScheme)
{
    for (const Scheme scheme : {CToviColorScheme::Light, CToviColorScheme::Dark})
    {
        const QPalette palette = CToviColorScheme::MakePalette(scheme);
        EXPECT_EQ(palette.color(QPalette::Base), CToviColorScheme::Color(CToviColorScheme::Surface, scheme));
        EXPECT_EQ(palette.color(QPalette::Window),
                  CToviColorScheme::Color(CToviColorScheme::SurfaceAlt, scheme));
        EXPECT_EQ(palette.color(QPalette::Text), CToviColorScheme::Color(CToviColorScheme::Text, scheme));
        EXPECT_EQ(palette.color(QPalette::Window).lightness() < 128, scheme == CToviColorScheme::Dark);
        EXPECT_GE(toviContrastRatio(palette.color(QPalette::ButtonText), palette.color(QPalette::Button)),
                  4.5);
        // Disabled text still differs from enabled text and from its ground.
        EXPECT_NE(palette.color(QPalette::Disabled, QPalette::Text), palette.color(QPalette::Text));
        EXPECT_GE(toviContrastRatio(palette.color(QPalette::Disabled, QPalette::WindowText),
                                    palette.color(QPalette::Window)),
                  3.0);
    }
}

// --- The desktop's preference over a private session bus --------------------

// org.freedesktop.portal.Settings as the desktop offers it: Read answers a
// variant holding a variant, as the older portals do.
class CFakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    uint m_uValue = 0;

public slots:
    QDBusVariant Read(const QString& group, const QString& key)
    {
        if (group == QLatin1String("org.freedesktop.appearance") && key == QLatin1String("color-scheme"))
            return QDBusVariant(QVariant::fromValue(QDBusVariant(m_uValue)));
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QString())));
    }

signals:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);
};

// A private dbus-daemon for the test's life, with the portal served from a
// thread of its own (the scheme waits for its answer in the main thread).
class PortalBus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qunsetenv("TOVI_COLOR_SCHEME");
        m_Daemon.start(
            QStringLiteral("dbus-daemon"),
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!m_Daemon.waitForStarted(5000))
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_TRUE(m_Daemon.waitForReadyRead(5000));
        m_Address = QString::fromUtf8(m_Daemon.readLine()).trimmed();
        ASSERT_FALSE(m_Address.isEmpty());

        m_Service = QDBusConnection::connectToBus(m_Address, QStringLiteral("portal"));
        ASSERT_TRUE(m_Service.isConnected());
        ASSERT_TRUE(
            m_Service.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &m_Portal,
                                     QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        m_Thread.start();
        m_Portal.moveToThread(&m_Thread);
        ASSERT_TRUE(m_Service.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        m_Client = QDBusConnection::connectToBus(m_Address, QStringLiteral("client"));
        ASSERT_TRUE(m_Client.isConnected());
    }

    void TearDown() override
    {
        if (m_Service.isConnected())
            m_Service.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
        // The portal ends in the main thread, where it was made.
        QThread* main = QThread::currentThread();
        if (m_Thread.isRunning())
            QMetaObject::invokeMethod(
                &m_Portal, [this, main] { m_Portal.moveToThread(main); }, Qt::BlockingQueuedConnection);
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
        m_Thread.quit();
        m_Thread.wait();
        if (m_Daemon.state() != QProcess::NotRunning)
        {
            m_Daemon.terminate();
            m_Daemon.waitForFinished(5000);
        }
    }

    void Announce(uint value, const QString& group = QStringLiteral("org.freedesktop.appearance"),
                  const QString& key = QStringLiteral("color-scheme"))
    {
        // The bus relays only signals emitted in the portal's own thread.
        QMetaObject::invokeMethod(
            &m_Portal,
            [this, value, group, key]
            {
                m_Portal.m_uValue = value;
                emit m_Portal.SettingChanged(group, key, QDBusVariant(value));
            },
            Qt::BlockingQueuedConnection);
    }

    QProcess m_Daemon;
    QString m_Address;
    QThread m_Thread;
    CFakePortal m_Portal;
    QDBusConnection m_Service{QString()};
    QDBusConnection m_Client{QString()};
};

TEST_F(PortalBus, ReadsAndFollowsTheDesktop)
{
    m_Portal.m_uValue = 1;
    CToviColorScheme scheme(m_Client);
    EXPECT_EQ(scheme.GetPortalValue(), 1u);
    EXPECT_TRUE(scheme.IsDark());
    EXPECT_EQ(scheme.Get(CToviColorScheme::Surface),
              CToviColorScheme::Color(CToviColorScheme::Surface, CToviColorScheme::Dark));

    QSignalSpy changed(&scheme, &CToviColorScheme::schemeChanged);
    // Another key of the same namespace changes nothing.
    Announce(2, QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"));
    Announce(2);
    ASSERT_TRUE(changed.wait(5000));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<CToviColorScheme::Scheme>(), CToviColorScheme::Light);
    EXPECT_FALSE(scheme.IsDark());

    Announce(1);
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_TRUE(scheme.IsDark());
}

TEST_F(PortalBus, OverrideBeatsTheDesktop)
{
    qputenv("TOVI_COLOR_SCHEME", "light");
    m_Portal.m_uValue = 1;
    CToviColorScheme scheme(m_Client);
    EXPECT_EQ(scheme.GetPortalValue(), 1u);
    EXPECT_FALSE(scheme.IsDark());
    QSignalSpy changed(&scheme, &CToviColorScheme::schemeChanged);
    Announce(2);
    Announce(1);
    EXPECT_FALSE(changed.wait(500));
    EXPECT_FALSE(scheme.IsDark());
    qunsetenv("TOVI_COLOR_SCHEME");
}

// No desktop session: the platform's palette decides, and applying the
// scheme gives the application its palette.
TEST(ColorScheme, WithoutBusFollowsThePlatform)
{
    qunsetenv("TOVI_COLOR_SCHEME");
    for (const Scheme platform : {CToviColorScheme::Light, CToviColorScheme::Dark})
    {
        QApplication::setPalette(CToviColorScheme::MakePalette(platform));
        CToviColorScheme scheme(QDBusConnection(QStringLiteral("no-such-bus")));
        EXPECT_FALSE(scheme.GetPortalValue().has_value());
        EXPECT_EQ(scheme.GetScheme(), platform);
        QApplication::setPalette(QPalette(Qt::red));
        scheme.ApplyToApplication();
        EXPECT_EQ(QApplication::palette().color(QPalette::Base),
                  CToviColorScheme::Color(CToviColorScheme::Surface, platform));
        EXPECT_EQ(drawingStyleName(), QStringLiteral("fusion"));
    }
}

// Whether an image format plug-in has been loaded into this process.
bool imagePluginLoaded()
{
    return dl_iterate_phdr([](dl_phdr_info* info, size_t, void*)
                           { return std::strstr(info->dlpi_name, "/imageformats/") ? 1 : 0; },
                           nullptr) != 0;
}

// A menu bar asks the style for its overflow arrow as it is made; Fusion's
// own picture would have the image reader load every image plug-in then,
// which made the window slower to appear.
TEST(ColorScheme, MenuBarLoadsNoImagePlugins)
{
    if (imagePluginLoaded())
        GTEST_SKIP() << "an image plug-in was loaded before this test";
    CToviColorScheme(QDBusConnection(QStringLiteral("no-such-bus"))).ApplyToApplication();
    QMenuBar bar;
    bar.addMenu(QStringLiteral("File"));
    EXPECT_FALSE(QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).isNull());
    EXPECT_FALSE(imagePluginLoaded());
}
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

#include "test_colorscheme.moc"
