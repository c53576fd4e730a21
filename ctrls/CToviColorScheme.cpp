/*
 * Picks a light or dark colour scheme and applies it to the whole application. Resolve ranks the
 * TOVI_COLOR_SCHEME environment variable first, then the desktop portal's color-scheme setting
 * read over D-Bus, then whether the starting platform palette was dark. The single instance reads
 * the portal once when it is built and then follows its SettingChanged signal; update emits
 * schemeChanged only when the result differs. toviInstallColorScheme installs the Fusion-based
 * style and the palette built from kTable, and reapplies them on every schemeChanged.
 */
#include "CToviColorScheme.h"

#include <QApplication>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <cmath>

namespace
{
// Fusion, but with the menu bar's overflow arrow drawn from a shipped
// picture: Fusion's own is a bitmap, and reading it makes the image reader
// load every image format plug-in while the window is still being made.
class CToviFusionStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the style the factory creates, so the base Fusion style lives
    // and dies with this proxy.
    CToviFusionStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        // The option's direction is used when an option is given, otherwise the application's
        // layout direction; right-to-left layouts and every other pixmap fall through to Fusion
        // unchanged.
        if (which == SP_ToolBarHorizontalExtensionButton &&
            !(option ? option->direction == Qt::RightToLeft : QApplication::isRightToLeft()))
            return QIcon(QStringLiteral(":/icons/go-next.svg"));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorSchemeKey = QStringLiteral("color-scheme");
constexpr int kPortalTimeout = 400; // ms; a desktop without the portal answers at once

// Light: white and very light grey surfaces, one accent blue. Dark: dark grey
// surfaces, light text, the accent lightened. The calendar's reminder colours
// (accent-light, orange) keep their meaning in both.
constexpr CToviColorScheme::Entry kTable[] = {
    {CToviColorScheme::Surface, "surface", 0xffffff, 0x1f2329},
    {CToviColorScheme::SurfaceAlt, "surface-alt", 0xf4f6f9, 0x272c34},
    {CToviColorScheme::Text, "text", 0x23272e, 0xe6e9ee},
    {CToviColorScheme::Muted, "muted", 0x5f6673, 0xa3abb8},
    {CToviColorScheme::Line, "line", 0xe3e7ee, 0x3a414c},
    {CToviColorScheme::Accent, "blue", 0x316ac5, 0x7fb0ff},
    {CToviColorScheme::AccentLight, "blue-light", 0x7ba4e0, 0x7ba4e0},
    {CToviColorScheme::AccentPale, "blue-pale", 0xd7e8fd, 0x2c3d57},
    {CToviColorScheme::Orange, "orange", 0xff6804, 0xff8a3d},
    {CToviColorScheme::HeadTop, "head-top", 0xf3f7fd, 0x2b323d},
    {CToviColorScheme::HeadBottom, "head-bottom", 0xe2ecfa, 0x252b35},
    {CToviColorScheme::HeadLine, "head-line", 0xc3d4ee, 0x3b4554},
    {CToviColorScheme::HeadText, "head-text", 0x163a70, 0xe8eef8},
    {CToviColorScheme::HeadSubtext, "head-subtext", 0x3d5a88, 0xaebdd3},
    {CToviColorScheme::Highlight, "highlight", 0x316ac5, 0x3b6cb5},
    {CToviColorScheme::HighlightText, "highlight-text", 0xffffff, 0xffffff},
    {CToviColorScheme::Button, "button", 0xf7f8fa, 0x313741},
    {CToviColorScheme::CardTop, "card-top", 0xffffff, 0x272c34},
    {CToviColorScheme::CardBottom, "card-bottom", 0xf7f9fd, 0x232830},
    {CToviColorScheme::ScrollTrack, "scroll-track", 0xf1f3f7, 0x262b33},
    {CToviColorScheme::ScrollThumb, "scroll-thumb", 0xb9c6da, 0x4a5361},
};
// One entry per role; together with the order check below, this lets Color index kTable by role
// directly.
static_assert(std::size(kTable) == CToviColorScheme::RoleCount);

constexpr bool tableInRoleOrder()
{
    for (int i = 0; i < CToviColorScheme::RoleCount; ++i)
        if (kTable[i].role != i)
            return false;
    return true;
}
static_assert(tableInRoleOrder());

// The session bus only where a desktop session has one: without an address
// and a bus socket the library would try to start a bus of its own.
QDBusConnection desktopBus()
{
    // A bus counts as known when an address is set or a socket file exists at
    // $XDG_RUNTIME_DIR/bus.
    const bool known = !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") ||
                       (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") &&
                        QFileInfo::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/bus")));
    if (known)
        return QDBusConnection::sessionBus();
    // A named connection that was never opened reports isConnected() false, so the constructor
    // skips the portal entirely.
    return QDBusConnection(QStringLiteral("tovi-no-session-bus"));
}

// Turns an 8-bit sRGB channel into linear light: 0 gives 0, 255 gives 1.0, and values at or below
// 0.04045 (about channel 10) use the straight segment.
double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    // Weighted sum of the linear channels with green counting most; white gives 1.0, black 0.
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}
} // namespace

std::span<const CToviColorScheme::Entry> CToviColorScheme::Table()
{
    return kTable;
}

QColor CToviColorScheme::Color(Role role, Scheme scheme)
{
    // A role outside the table gives an invalid QColor instead of reading past kTable.
    if (role < 0 || role >= RoleCount)
        return QColor();
    // fromRgb ignores the top byte, so the table's 0xRRGGBB values come out fully opaque.
    return QColor::fromRgb(scheme == Dark ? kTable[role].dark : kTable[role].light);
}

QPalette CToviColorScheme::MakePalette(Scheme scheme)
{
    const auto c = [scheme](Role role) { return Color(role, scheme); };
    // The two-colour constructor derives every role from button and window; the lines below then
    // overwrite most of them.
    QPalette palette(c(Button), c(SurfaceAlt));
    palette.setColor(QPalette::Window, c(SurfaceAlt));
    palette.setColor(QPalette::WindowText, c(Text));
    palette.setColor(QPalette::Base, c(Surface));
    palette.setColor(QPalette::AlternateBase, c(SurfaceAlt));
    palette.setColor(QPalette::Text, c(Text));
    palette.setColor(QPalette::Button, c(Button));
    palette.setColor(QPalette::ButtonText, c(Text));
    palette.setColor(QPalette::ToolTipBase, c(Surface));
    palette.setColor(QPalette::ToolTipText, c(Text));
    palette.setColor(QPalette::PlaceholderText, c(Muted));
    palette.setColor(QPalette::Highlight, c(Highlight));
    palette.setColor(QPalette::HighlightedText, c(HighlightText));
    palette.setColor(QPalette::Link, c(Accent));
    palette.setColor(QPalette::LinkVisited, c(Accent));
    palette.setColor(QPalette::BrightText, scheme == Dark ? c(Text) : QColor(Qt::white));
    // The bevel shades Fusion draws frames and handles with.
    const QColor button = c(Button);
    // In dark mode the bevel shades are lightened from the button colour; in light mode they are
    // darkened, e.g. darker(160) divides its brightness by 1.6.
    palette.setColor(QPalette::Light, scheme == Dark ? button.lighter(130) : QColor(Qt::white));
    palette.setColor(QPalette::Midlight, scheme == Dark ? button.lighter(115) : button.darker(104));
    palette.setColor(QPalette::Mid, scheme == Dark ? c(Line) : button.darker(130));
    palette.setColor(QPalette::Dark, scheme == Dark ? button.darker(150) : button.darker(160));
    palette.setColor(QPalette::Shadow, scheme == Dark ? QColor(0, 0, 0) : QColor(0x70, 0x76, 0x80));
    // Disabled text in all three text roles is drawn in the muted colour.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, c(Muted));
    palette.setColor(QPalette::Disabled, QPalette::Base, c(SurfaceAlt));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, c(Line));
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, c(Text));
    return palette;
}

CToviColorScheme::Scheme CToviColorScheme::Resolve(const QString& override, std::optional<uint> portal,
                                                   bool platformDark)
{
    // The override is trimmed and compared case-insensitively, so " Dark " forces Dark; any other
    // non-empty text is ignored like an empty one.
    const QString forced = override.trimmed().toLower();
    if (forced == QLatin1String("dark"))
        return Dark;
    if (forced == QLatin1String("light"))
        return Light;
    // Portal 1 means dark and 2 light; 0, any other number or no value falls back to the platform,
    // e.g. nullopt with platformDark true gives Dark.
    if (portal == 1u)
        return Dark;
    if (portal == 2u)
        return Light;
    return platformDark ? Dark : Light;
}

std::optional<uint> CToviColorScheme::PortalValue(const QVariant& reply)
{
    QVariant value = reply;
    // Read answers v holding v (the older portals) or v holding the value.
    for (int depth = 0; depth < 3 && value.canConvert<QDBusVariant>() &&
                        value.metaType() == QMetaType::fromType<QDBusVariant>();
         ++depth)
        value = value.value<QDBusVariant>().variant();
    // Only integer types are accepted; strings, doubles and anything else give no value.
    switch (value.metaType().id())
    {
    case QMetaType::UInt:
    case QMetaType::Int:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::Short:
    case QMetaType::ULongLong:
    case QMetaType::LongLong:
    {
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        // Numbers that are negative or too large for 32 bits give no value, e.g. an Int of -1.
        if (ok && number >= 0 && number <= 0xffffffffLL)
            return static_cast<uint>(number);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

CToviColorScheme& CToviColorScheme::Instance()
{
    // Built once on first use and parented to qApp, so it is deleted with the application object
    // when one exists.
    static CToviColorScheme* instance = new CToviColorScheme(desktopBus(), qApp);
    return *instance;
}

CToviColorScheme::CToviColorScheme(const QDBusConnection& bus, QObject* parent) : QObject(parent), m_Bus(bus)
{
    // Platform darkness is taken once here, when the window colour's lightness is below 128 of
    // 255; later updates reuse this answer even after this class has replaced the palette.
    if (qApp)
        m_bPlatformDark = QApplication::palette().color(QPalette::Window).lightness() < 128;
    if (m_Bus.isConnected())
    {
        QDBusMessage read = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kSettingsInterface,
                                                           QStringLiteral("Read"));
        read << kAppearance << kColorSchemeKey;
        // Blocks for at most kPortalTimeout ms; an error reply, a timeout or an empty reply leaves
        // m_PortalValue unset.
        const QDBusMessage reply = m_Bus.call(read, QDBus::Block, kPortalTimeout);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            m_PortalValue = PortalValue(reply.arguments().constFirst());
        // Change notifications arrive through the string-based SLOT connection, which must match
        // onSettingChanged's signature exactly.
        m_Bus.connect(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"), this,
                      SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    }
    m_Scheme = Resolve(qEnvironmentVariable("TOVI_COLOR_SCHEME"), m_PortalValue, m_bPlatformDark);
}

void CToviColorScheme::ApplyToApplication() const
{
    if (!qApp)
        return;
    // The style is replaced only when it is not already ours, so repeated calls do not create new
    // styles; setStyle takes ownership.
    if (!dynamic_cast<CToviFusionStyle*>(QApplication::style()))
        QApplication::setStyle(new CToviFusionStyle);
    QApplication::setPalette(MakePalette(m_Scheme));
}

void CToviColorScheme::onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    // The portal emits changes for every setting; only the appearance colour scheme is handled.
    if (group != kAppearance || key != kColorSchemeKey)
        return;
    m_PortalValue = PortalValue(QVariant::fromValue(value));
    update();
}

void CToviColorScheme::update()
{
    // The environment variable is read again on each update, so an override still wins over portal
    // changes.
    const Scheme scheme = Resolve(qEnvironmentVariable("TOVI_COLOR_SCHEME"), m_PortalValue, m_bPlatformDark);
    if (scheme == m_Scheme)
        return;
    m_Scheme = scheme;
    emit schemeChanged(scheme);
}

double toviContrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The ratio ranges from 1 (equal luminance) to 21: white against black gives 1.05 / 0.05.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

void toviInstallColorScheme()
{
    CToviColorScheme& scheme = CToviColorScheme::Instance();
    scheme.ApplyToApplication();
    // The palette is applied on every call, but the reapply connection is made only on the first,
    // so repeated installs do not stack duplicate handlers.
    static bool connected = false;
    if (!connected)
    {
        connected = true;
        QObject::connect(&scheme, &CToviColorScheme::schemeChanged, &scheme,
                         [&scheme] { scheme.ApplyToApplication(); });
    }
}
