#pragma once

#include "toviCtrlsGlobal.h"

#include <QColor>
#include <QDBusConnection>
#include <QObject>
#include <QPalette>
#include <QString>
#include <QVariant>

#include <optional>
#include <span>

class QDBusVariant;

// The program's two colour schemes, light and dark, for windows and pages
// alike. The colours are defined once, in a table both schemes share; the
// pages' common style sheet (COMMON.CSS) holds the same colours as custom
// properties named --tovi-<name>.
//
// Which scheme is shown: TOVI_COLOR_SCHEME=light|dark in the environment
// first, then the desktop's preference (the freedesktop settings portal's
// org.freedesktop.appearance color-scheme), then the lightness of the palette
// the platform gave. A change of the desktop's preference while the program
// runs switches the scheme.
class TOVICTRLS_EXPORT CToviColorScheme : public QObject
{
    Q_OBJECT

public:
    enum Scheme
    {
        Light,
        Dark
    };
    Q_ENUM(Scheme)

    enum Role
    {
        Surface,     // pages, lists, fields
        SurfaceAlt,  // windows and dialogs around them
        Text,        // body text
        Muted,       // secondary text
        Line,        // separators and frames
        Accent,      // headings, links, the selection's frame
        AccentLight, // reminders on the calendar
        AccentPale,  // soft accent fills
        Orange,      // overdue reminders, resource headings
        HeadTop,     // the head bands: top of the fill
        HeadBottom,  // the head bands: bottom of the fill
        HeadLine,    // the head bands' lower edge
        HeadText,    // the head bands' caption
        HeadSubtext, // the head bands' second line
        Highlight,   // selected rows
        HighlightText,
        Button,
        CardTop,
        CardBottom,
        ScrollTrack,
        ScrollThumb,
        RoleCount
    };

    struct Entry
    {
        Role role;
        const char* name; // the style sheet's --tovi-<name>
        QRgb light;
        QRgb dark;
    };

    // The scheme's colours, one entry per role in the order of Role.
    static std::span<const Entry> Table();
    static QColor Color(Role role, Scheme scheme);

    // The widgets' palette of a scheme.
    static QPalette MakePalette(Scheme scheme);

    // The scheme to show: a valid override ("light"/"dark", any case) wins,
    // then the portal's value (1 prefers dark, 2 prefers light, 0 or anything
    // else says nothing), then the platform palette's lightness.
    static Scheme Resolve(const QString& override, std::optional<uint> portal, bool platformDark);
    // The portal's answer to Read, which wraps the value in one or two
    // variants; nothing when it holds no number.
    static std::optional<uint> PortalValue(const QVariant& reply);

    // The program's one instance, made on first use.
    static CToviColorScheme& Instance();

    // Reads the override, the portal on bus and the application's palette
    // as the platform gave it, listens to the portal's changes and applies
    // the scheme to the application. An unconnected bus (no desktop session)
    // leaves the override and the platform palette.
    explicit CToviColorScheme(const QDBusConnection& bus, QObject* parent = nullptr);

    Scheme GetScheme() const { return m_Scheme; }
    bool IsDark() const { return m_Scheme == Dark; }
    QColor Get(Role role) const { return Color(role, m_Scheme); }
    std::optional<uint> GetPortalValue() const { return m_PortalValue; }

    // Sets the application's palette (and the Fusion style, which follows it
    // everywhere) to the scheme's.
    void ApplyToApplication() const;

signals:
    void schemeChanged(CToviColorScheme::Scheme scheme);

private slots:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void update();

    QDBusConnection m_Bus;
    std::optional<uint> m_PortalValue;
    bool m_bPlatformDark = false;
    Scheme m_Scheme = Light;
};

// The contrast ratio of two colours as WCAG 2 defines it (1 to 21).
TOVICTRLS_EXPORT double toviContrastRatio(const QColor& a, const QColor& b);

// Applies the program's colour scheme to the application and keeps it
// applied when the desktop's preference changes. Call once, after the
// QApplication exists.
TOVICTRLS_EXPORT void toviInstallColorScheme();
