#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// The HTML of the home page's panels, built from plain values so that the
// view only gathers what they show. Every text that comes from a profile, a
// file or a tool is escaped here (quotes included, as the panels put texts
// in attributes too).

// text with &, <, >, " and ' replaced by entities.
QString toviHomeEscape(const QString& text);

// A reminder text as the panel shows it: more than 53 characters become the
// first 50 and "...". Not escaped.
QString toviHomeReminderText(const QString& text);

// The welcome panel: "Hello" and the name, the picture (a URL the page can
// show; empty for the default picture) with Add or Delete Picture, and the
// profile links.
QString toviHomeWelcomeHtml(const QString& name, const QString& pictureUrl);

// One reminder of the reminders panel.
struct toviHomeReminderTag
{
    QDate day;
    QString text;
};

// The reminders panel for today: each reminder (in day order) with its day
// in locale's short date format, marked overdue on or before today.
QString toviHomeRemindersHtml(const QList<toviHomeReminderTag>& reminders, const QDate& today,
                              const QLocale& locale = QLocale::system());

// The quick links panel.
QString toviHomeQuickLinksHtml();

// The tools panel: one row per tool ({name, description, author}), or a row
// saying that no tool is installed.
QString toviHomeToolsHtml(const QList<QStringList>& tools);

// The statistics panel's menu put in place of marker in transformed (the
// page of a latest statistics document): Refresh, then print and export
// through the commands print and export.
QString toviHomeStatsPanel(QString transformed, const QString& marker, const QString& print,
                           const QString& exportCommand);

// The reminders preview range: the option's value clamped to 1..35.
int toviHomePreviewRange(int option);
