// The app: protocol's text rules: which addresses are commands, what the
// command text is, and how "word::argument" commands are matched.

#include "toviAppCommand.h"
#include "toviQStringPrint.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace
{
struct AddressCase
{
    const char* address;
    bool isApp;
    const char* command; // expected command text when isApp
};

const AddressCase kAddresses[] = {
    {"app:menu_home", true, "menu_home"},
    {"APP:menu_home", true, "menu_home"},
    {"App:menu_home", true, "menu_home"},
    {"aPp:menu_Home", true, "menu_Home"},
    {"app:gotodate::1144000000", true, "gotodate::1144000000"},
    {"app:installw::http://server/templates/a b.xml", true, "installw::http://server/templates/a b.xml"},
    {"app:item::{0A1B}:1144000000", true, "item::{0A1B}:1144000000"},
    {"app:", true, ""},
    {"ap:menu_home", false, ""},
    {"application:menu_home", false, ""},
    {"https://www.zelmora.example/app:menu_home", false, ""},
    {"tovi://res/MENU.HTM", false, ""},
    {"", false, ""},
};

TEST(AppCommand, AddressesAndTheirCommands)
{
    for (const AddressCase& c : kAddresses)
    {
        SCOPED_TRACE(c.address);
        const QString address = QString::fromUtf8(c.address);
        EXPECT_EQ(toviIsAppAddress(address), c.isApp);
        EXPECT_EQ(toviAppCommandOf(QUrl(address)), QString::fromUtf8(c.command));
    }
}

// The browser hands over addresses with some characters percent-encoded; the
// view must see what the page wrote.
TEST(AppCommand, EncodedAddressesGiveThePageText)
{
    EXPECT_EQ(toviAppCommandOf(QUrl(QStringLiteral("app:item::%7B0A1B%7D:12"))),
              QStringLiteral("item::{0A1B}:12"));
    EXPECT_EQ(toviAppCommandOf(QUrl(QStringLiteral("app:download::http://h/a%20b.zip"))),
              QStringLiteral("download::http://h/a b.zip"));
}

struct MatchCase
{
    const char* command;
    const char* word;
    bool matches;
    const char* argument;
};

const MatchCase kMatches[] = {
    {"gotodate::1144000000", "gotodate", true, "1144000000"},
    {"tool::3", "tool", true, "3"},
    {"installw::http://host/a.xml", "installw", true, "http://host/a.xml"},
    {"gotodate::", "gotodate", true, ""},
    // The marker may stand anywhere; the argument is then the last
    // (length - marker length) characters.
    {"xgotodate::123", "gotodate", true, ":123"},
    {"abgotodate::1", "gotodate", true, "::1"},
    // Words are compared with their case.
    {"GotoDate::1", "gotodate", false, ""},
    {"gotodate:1", "gotodate", false, ""},
    {"gotodate", "gotodate", false, ""},
    {"refresh", "gotodate", false, ""},
};

TEST(AppCommand, WordWithArgument)
{
    for (const MatchCase& c : kMatches)
    {
        SCOPED_TRACE(c.command);
        QString argument = QStringLiteral("untouched");
        EXPECT_EQ(toviMatchAppCommand(QString::fromUtf8(c.command), QString::fromUtf8(c.word), &argument),
                  c.matches);
        EXPECT_EQ(argument, c.matches ? QString::fromUtf8(c.argument) : QStringLiteral("untouched"));
    }
}
} // namespace
