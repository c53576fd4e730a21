// The window-free libraries' texts in German, as the command line and the
// program show them once the compiled translation is installed: each text is
// looked up under the context its class or file gives it, so a text marked
// under one name and looked up under another stays English here. The pages
// built in code keep their app: links and the user's own text as they are.

#include "CToviBackup.h"
#include "CToviExporter.h"
#include "CToviProfileOptions.h"
#include "CToviTemplates.h"
#include "CToviUpdateCheck.h"
#include "toviAlbumPages.h"
#include "toviCalendarPage.h"
#include "toviQStringPrint.h"
#include "toviTranslations.h"
#include "toviXmlSafety.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <libxml/tree.h>

namespace
{
class LibTranslations : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // argc and argv are static because QCoreApplication needs them to stay valid for as long
        // as it lives, and this instance is never deleted.
        static int argc = 1;
        static char arg0[] = "tovitest";
        static char* argv[] = {arg0, nullptr};
        // Qt allows only one application object per process, so one that another suite in the same
        // binary already made is reused.
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        // Runs once, before any test builds a text, so every expected string below can be German.
        // A failure is reported against the whole suite, because no German expectation could pass
        // without the translation.
        ASSERT_TRUE(toviInstallTranslations(QLocale(QStringLiteral("de_DE"))));
    }
};

// Hands back only the reason the error tag holds; any document the parser still returns is freed
// so the call leaks nothing. The first test uses it to get the German refusal of a document type
// declaration.
QString xmlReason(const QByteArray& text)
{
    toviXmlErrorTag error;
    if (xmlDocPtr doc = toviXmlParseText(text, error))
        xmlFreeDoc(doc);
    return error.reason;
}

TEST_F(LibTranslations, MessagesComeInGermanFromEveryLayer)
{
    // Each case pairs a text built by a different library layer with the German it must equal. It
    // covers a result message, a kept constant, a default name, a file filter, a namespace
    // function, the XML checks and a plural.
    struct Case
    {
        const char* what;
        QString shown;
        // Kept as UTF-8 bytes and turned into a QString only at comparison, since the literals
        // hold umlauts and typographic quotes.
        const char* german;
    };
    // In the last case, 1 March to 4 March gives 3 days, so the plural form "Tage" is expected
    // rather than the singular.
    const Case cases[] = {
        {"a backup result", CToviBackup::GetMessage(CToviBackup::WrongPassword),
         "Das eingegebene Kennwort ist falsch."},
        {"a kept message constant", CToviTemplates::tr(CToviTemplates::kNameEmpty),
         "Das Feld „Name“ ist leer. Bitte geben Sie einen Namen ein."},
        {"a default part name", CToviTemplates::PartName(toviModuleWorkout, 2), "Training B"},
        {"a file filter", CToviExporter::Filter(toviExportFormat::Html), "HTML-Dateien (*.htm)|*.htm|"},
        {"a fetch failure of a namespace function",
         toviResCenterText::FetchError(CToviUpdateCheck::FetchNoConnection, {}),
         "Fehler - Keine Verbindung zum Server möglich, prüfen Sie Ihre Internetverbindung."},
        {"a refused document type", xmlReason("<!DOCTYPE a><a/>"),
         "Dokumenttypdeklarationen (<!DOCTYPE>) werden nicht akzeptiert."},
        {"a parse error's place", toviXmlErrorText({0, 3, 4, QStringLiteral("x")}), "x (Zeile 3, Spalte 4)"},
        {"the days between two pictures", toviDaysBetween(QDate(2026, 3, 1), QDate(2026, 3, 4)),
         "3 Tage dazwischen"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, QString::fromUtf8(c.german)) << c.what;

    // Only the first two choices are compared: "1 Mahlzeit" against "2 Mahlzeiten" checks that the
    // count picks the singular or the plural translation.
    EXPECT_EQ(CToviTemplates::CountChoices(toviModuleDiet).mid(0, 2),
              QStringList({QStringLiteral("1 Mahlzeit"), QStringLiteral("2 Mahlzeiten")}));
    // The whole list is compared, so the number and order of the start pages are checked as well
    // as their German.
    EXPECT_EQ(CToviProfileOptions::StartupPages(),
              QStringList({QStringLiteral("Startseite"), QStringLiteral("Kalender"),
                           QStringLiteral("Trainingsplaner"), QStringLiteral("Statistikberichte")}));
}

TEST_F(LibTranslations, PagesTranslateTheirTextsButNotTheirLinksOrTheUsersText)
{
    toviCalendarDayTag day;
    day.date = QDate(2026, 3, 2);
    day.reminder = 1;
    // The user's texts hold printf-style sequences (%s, %d, a bare 50%). Formatting them would
    // consume or change these, so the page must show them exactly as typed.
    day.reminderText = QStringLiteral("100% %s Einsatz");
    toviCalendarItemTag item;
    item.id = QStringLiteral("0000abcd");
    item.parentId = QStringLiteral("Plan %d");
    item.name = QStringLiteral("Beine %s 50%");
    item.type = QStringLiteral("workout");
    item.time = QTime(7, 30);
    day.items.push_back(item);
    // A second copy of the item with a new identifier and noRef set; the page is expected to mark
    // it "[GELÖSCHT]" and offer a delete link.
    item.id = QStringLiteral("0000abce");
    item.noRef = true;
    day.items.push_back(item);
    toviCalendarPageSettings settings;
    settings.locale = QLocale(QStringLiteral("de_DE"));
    settings.now = QDateTime(QDate(2026, 3, 1), QTime(8, 0));
    settings.statisticsSheet = true;

    const QString page = toviCalendarInfoHtml({day.date}, day, true, {}, {}, settings);
    // Each fragment checks that a translated caption sits next to its untranslated app: link or
    // title attribute. On failure, the whole page is printed after the fragment.
    for (const char* text :
         {"<a href='app:addworkout'>Trainings hinzufügen</a>", "<a href='app:stats'>Statistikblatt</a>",
          "href=\"app:reminderdone\">Als erledigt markieren</a>", "100% %s Einsatz",
          "title='Als vollständig markieren'", "title='Terminblatt öffnen'", "Beine %s 50% (Plan %d)",
          ">Löschen</a>", "[GELÖSCHT] Beine %s 50%", "href=\"app:blog\">Tagebucheintrag hinzufügen</a>"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page;
    // No English "Delete" may remain anywhere, since the delete link must read "Löschen".
    EXPECT_FALSE(page.contains(QLatin1String("Delete"))) << page;

    // With no dates and an empty day, the page falls back to the German "nothing selected"
    // message.
    EXPECT_TRUE(toviCalendarInfoHtml({}, {}, false, {}, {}, settings)
                    .contains(QStringLiteral("Kein Element ausgewählt")));
    const QString none = toviNoAlbumHtml();
    EXPECT_TRUE(none.contains(QStringLiteral("<a href='app:new'>klicken Sie hier</a>"))) << none;
}
} // namespace
