// The album view's pages as text: hostile names, titles and descriptions
// stay text (read back with libxml2's HTML parser), the album menu with and
// without pictures, picture sources as file: addresses or the placeholder,
// long dates in a given locale, the picture menu's id, the slide show's
// transition and interval from the options, and the comparison's choices
// and days between.

#include "CToviOptions.h"
#include "toviAlbumPages.h"
#include "toviParsedHtml.h"
#include "toviQStringPrint.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <gtest/gtest.h>

namespace
{
using Parsed = toviParsedHtml;

// A thin wrapper so every test parses the same way; the tests compare its result by three parts:
// the list of elements, the attribute strings of the form "element.attribute=value", and the
// running text.
Parsed ParseHtml(const QString& html)
{
    return toviParseHtml(html);
}

// The stored file is the id plus ".jpg", so two pictures with different ids never share a file in
// these tests.
toviPictureTag Picture(const QString& id, const QString& name, const QDate& date)
{
    return {id, name, date, id + ".jpg"};
}

// Every album built here has the same fixed id and creation day, so two pages built from it differ
// only by the name, pictures and description passed in.
toviAlbumTag Album(const QString& name, QList<toviPictureTag> pictures = {}, const QString& description = {})
{
    toviAlbumTag album;
    album.id = "00002af8";
    album.name = name;
    album.description = description;
    album.created = QDate(2025, 1, 2);
    album.pictures = std::move(pictures);
    return album;
}

// The long-date checks below ("Tuesday, 4 March 2025" and the others) depend on this locale's
// format; another locale changes every expected date text.
const QLocale kBritish(QLocale::English, QLocale::UnitedKingdom);
} // namespace

// The attribute names of the parsed page, without their values.
QStringList AttributeNames(const Parsed& parsed)
{
    // Only the part before the first '=' is kept, so "a.href=app:viewpic::00002af9" becomes
    // "a.href". Attribute values then can't make two pages differ, only their names and order can.
    QStringList names;
    for (const QString& attribute : parsed.attributes)
        names << attribute.section('=', 0, 0);
    return names;
}

// Every page of an album whose names, titles and description are text.
QStringList PagesFor(const QString& text)
{
    // Two pictures are needed so the comparison pages have a second picture, and the same text is
    // used as album name, description and both titles, so each field gets the text.
    const toviPictureTag picture = Picture("00002af9", text, QDate(2025, 3, 4));
    const toviAlbumTag album = Album(text, {picture, Picture("00002afa", text, QDate(2025, 4, 4))}, text);
    // The order of this list is relied on: HostileTextStaysText pairs each page by index with the
    // one from PagesFor("Plain"), and index 0 must be the album page. The comparison's second
    // picture has an empty path, so that side takes the placeholder.
    return {
        toviAlbumPageHtml(album, {"/tmp/a b/x.jpg"}, kBritish),
        toviPicturePageHtml(picture, "/tmp/x.jpg", true, kBritish),
        toviSlideShowHtml(album, {"/tmp/x.jpg", "/tmp/y.jpg"}, 1),
        toviComparePageHtml(album, picture, "/tmp/x.jpg", album.pictures[1], "", kBritish),
        toviComparePrintHtml(picture, "/tmp/x.jpg", album.pictures[1], ""),
    };
}

// Whatever a user types reaches every page as text: the page has the same
// elements and attributes as with a plain name, and the text comes back
// whole (placeholders such as "%1" are not filled either).
TEST(AlbumPages, HostileTextStaysText)
{
    // The baseline: with a plain name the pages have no text that markup could change, so their
    // structure is the reference.
    const QStringList plain = PagesFor("Plain");
    // Markup, an ampersand, a CDATA end, both kinds of quote, arg()-style placeholders, text
    // beyond ASCII, an image tag with a script handler and a single-quote attribute break-out.
    const QString hostile[] = {
        "<b>bold</b>",   "Tom & Jerry", "]]><x>",        "say \"hi\"",
        "it's 'quoted'", "%1 %2 %3 %9", "Straße ✓ 日本", "<img src=x onerror=alert(1)>",
        "a' onclick='x",
    };
    for (const QString& text : hostile)
    {
        SCOPED_TRACE(text.toStdString());
        const QStringList pages = PagesFor(text);
        for (qsizetype i = 0; i < pages.size(); ++i)
        {
            SCOPED_TRACE(i);
            // Both pages are parsed and compared as structures, so the check doesn't depend on how
            // the text is escaped in the markup, only on what the parser reads back.
            const Parsed parsed = ParseHtml(pages[i]);
            const Parsed expected = ParseHtml(plain[i]);
            EXPECT_EQ(parsed.elements, expected.elements) << pages[i];
            // Names only: the values hold the text and so differ between the two pages.
            EXPECT_EQ(AttributeNames(parsed), AttributeNames(expected)) << pages[i];
            // The whole input must appear unchanged in the parsed text; "%1 %2 %3 %9" coming back
            // as typed shows that no placeholder was filled from it.
            EXPECT_TRUE(parsed.text.contains(text)) << pages[i];
        }
        // A title inside an attribute comes back whole.
        EXPECT_TRUE(ParseHtml(pages[0]).attributes.contains("a.href=app:viewpic::00002af9"));
    }
}

TEST(AlbumPages, NoAlbumOffersANewOne)
{
    const Parsed parsed = ParseHtml(toviNoAlbumHtml());
    // The page must open with this text; startsWith fails if anything comes before it.
    EXPECT_TRUE(parsed.text.startsWith("No Album selected"));
    EXPECT_TRUE(parsed.attributes.contains("a.href=app:new"));
}

// The menu changes with the number of pictures: no slide show for an empty
// album, a comparison only from two pictures on.
TEST(AlbumPages, AlbumMenuFollowsThePictures)
{
    // The thresholds: a slide show from one picture, a comparison from two; five pictures checks
    // that nothing changes past two.
    struct Case
    {
        int pictures;
        bool slide, compare;
    } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}, {5, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pictures);
        QList<toviPictureTag> pictures;
        for (int i = 0; i < c.pictures; ++i)
            pictures << Picture(QString::asprintf("%08x", 0x2af9 + i), "P", QDate(2025, 1, 1 + i));
        const QString html = toviAlbumPageHtml(Album("Progress", pictures), {}, kBritish);
        const Parsed parsed = ParseHtml(html);
        // The count is written as a number even for zero or one: "Contains 0 images" and "Contains
        // 1 images" are what is expected.
        EXPECT_TRUE(parsed.text.contains(QString("Contains %1 images").arg(c.pictures)));
        EXPECT_EQ(parsed.attributes.contains("a.href=app:slide"), c.slide);
        EXPECT_EQ(parsed.attributes.contains("a.href=app:compare"), c.compare);
        EXPECT_TRUE(parsed.attributes.contains("a.href=app:addpicture"));
        // Each picture has two view links and one delete link, so five pictures give ten view
        // links and five delete links.
        EXPECT_EQ(parsed.attributes.filter("a.href=app:viewpic::").size(), 2 * c.pictures);
        EXPECT_EQ(parsed.attributes.filter("a.href=app:deletepic::").size(), c.pictures);
        // Checked on the raw markup: a change of spacing, quoting or nesting in the picture block
        // breaks this count even when the page looks the same.
        EXPECT_EQ(html.count("<div class=container><div class=picture><div class=photo>"), c.pictures);
    }
    const QString empty = toviAlbumPageHtml(Album("Empty"), {}, kBritish);
    // An empty album still offers the first picture, checked on the exact raw markup with
    // single-quoted attributes.
    EXPECT_TRUE(empty.contains("<a href='app:addpicture'><b>Add Picture</b></a>"));
}

// Sources are file: addresses, encoded; an empty path is the placeholder.
TEST(AlbumPages, SourcesAreFileAddressesOrThePlaceholder)
{
    const toviAlbumTag album = Album(
        "A", {Picture("00002af9", "one", QDate(2025, 1, 1)), Picture("00002afa", "two", QDate(2025, 1, 2))});
    // The first path has a space, a '#' and a non-ASCII letter; the second is empty and stands for
    // a picture without a usable file.
    const Parsed parsed = ParseHtml(toviAlbumPageHtml(album, {"/tmp/my pics/#1 ü.jpg", ""}, kBritish));
    const QStringList sources = parsed.attributes.filter("img.src=");
    ASSERT_EQ(sources.size(), 2);
    // The address without the "img.src=" prefix. The filter keeps the page order, so index 0 is
    // the first picture.
    const QString first = sources[0].mid(QString("img.src=").size());
    // The space becomes %20 and the '#' becomes %23, so the '#' is not read as the start of a
    // fragment. Only this prefix is fixed because the encoding of the 'ü' is left open.
    EXPECT_TRUE(first.startsWith("file:///tmp/my%20pics/%231%20"));
    // Decoding the address with QUrl must give back the exact path.
    EXPECT_EQ(QUrl(first).toLocalFile(), "/tmp/my pics/#1 ü.jpg");
    EXPECT_EQ(sources[1], QString("img.src=") + toviAlbumPlaceholder);
    // toviAlbumImageSource on its own gives the same placeholder as the page.
    EXPECT_EQ(toviAlbumImageSource(""), QString(toviAlbumPlaceholder));
}

// While thumbnails are made, theirs show an empty frame; the script that
// puts one in names its picture's place and carries its address whole, as a
// string that quotes in the path cannot end.
TEST(AlbumPages, ThumbnailsBeingMadeComeInByScript)
{
    const toviAlbumTag album = Album("A", {Picture("00002af9", "one", QDate(2025, 1, 1)),
                                           Picture("00002afa", "two", QDate(2025, 1, 2)),
                                           Picture("00002afb", "three", QDate(2025, 1, 3))});
    // This overload takes the indexes of thumbnails still being made. Index 1 has no path and is
    // in that list, so it shows "blank.gif". Index 2 also has no path but is not in the list, so
    // it shows the placeholder.
    const Parsed parsed = ParseHtml(toviAlbumPageHtml(album, {"/tmp/a.jpg", "", ""}, {1}, kBritish));
    EXPECT_EQ(parsed.attributes.filter("img.src="),
              QStringList({"img.src=file:///tmp/a.jpg", "img.src=blank.gif",
                           QString("img.src=") + toviAlbumPlaceholder}));
    // Image ids follow the picture's position in the album, starting at zero, which is what the
    // script's getElementById relies on.
    EXPECT_EQ(parsed.attributes.filter("img.id="),
              QStringList({"img.id=thumbnail0", "img.id=thumbnail1", "img.id=thumbnail2"}));

    // A path with both quote kinds, a backslash and a script fragment, and an empty path, which
    // must give the placeholder.
    for (const QString& path : {QString("/tmp/it's \"x\"\\';alert(1);'.jpg"), QString()})
    {
        SCOPED_TRACE(path);
        const QString script = toviAlbumThumbnailScript(1, path);
        // The script's frame is fixed text; only the string literal between prefix and suffix may
        // vary with the path.
        const QString prefix = "(function(){var i=document.getElementById('thumbnail1');if(i)i.src=";
        const QString suffix = ";})();";
        ASSERT_TRUE(script.startsWith(prefix)) << script;
        ASSERT_TRUE(script.endsWith(suffix)) << script;
        const QString literal = script.mid(prefix.size()).chopped(suffix.size());
        // Wrapping the literal in brackets lets the JSON parser read it. A quote in the path that
        // ended the string early would leave extra tokens, so the result would not be a
        // one-element array.
        const QJsonDocument parsedLiteral = QJsonDocument::fromJson(("[" + literal + "]").toUtf8());
        ASSERT_TRUE(parsedLiteral.isArray()) << literal;
        EXPECT_EQ(parsedLiteral.array().size(), 1);
        // The literal's value must equal the page's own source for that path, so the script and
        // the page point at the same address.
        EXPECT_EQ(parsedLiteral.array().at(0).toString(), toviAlbumImageSource(path));
    }
}

// The picture page: the day in the locale's long format and the picture's
// id in every link of its menu.
TEST(AlbumPages, PicturePageMenuAndLongDate)
{
    const toviPictureTag picture = Picture("0000beef", "Front", QDate(2025, 3, 4));
    // With the third argument false the menu has no comparison link, so the six links below are
    // the whole menu.
    const QString html = toviPicturePageHtml(picture, "/p/x.jpg", false, kBritish);
    // Checked on the raw markup, so a leftover "__UID__" inside an attribute is caught as well as
    // one in the text.
    EXPECT_FALSE(html.contains("__UID__"));
    const Parsed parsed = ParseHtml(html);
    // 4 March 2025 in the British long format is "Tuesday, 4 March 2025".
    EXPECT_TRUE(parsed.text.contains("Tuesday, 4 March 2025")) << parsed.text;
    // Compared as a list, so both the order of the links and their number are fixed.
    const QStringList expected = {"app:back",
                                  "app:editpic::0000beef",
                                  "app:sendpic::0000beef",
                                  "app:copypic::0000beef",
                                  "app:printpic::0000beef",
                                  "app:deletepic::0000beef"};
    QStringList links;
    // Every link target in page order, with the "a.href=" prefix cut off.
    for (const QString& attribute : parsed.attributes.filter("a.href="))
        links << attribute.mid(QString("a.href=").size());
    EXPECT_EQ(links, expected);
    EXPECT_TRUE(parsed.attributes.contains("img.name=iphoto"));
    // With the third argument true a comparison link carrying the picture's id is added.
    EXPECT_TRUE(toviPicturePageHtml(picture, "", true, kBritish).contains("app:compare::0000beef"));

    // The same day in German: day and month names and the "4." form come from the locale, not from
    // fixed English text.
    const QString german =
        toviPicturePageHtml(picture, "", false, QLocale(QLocale::German, QLocale::Germany));
    EXPECT_TRUE(ParseHtml(german).text.contains("Dienstag, 4. März 2025")) << german;
    // An unreadable day shows none.
    EXPECT_TRUE(toviPicturePageHtml(Picture("0000beef", "F", QDate()), "", false, kBritish)
                    .contains("<div class=section></div>"));
}

TEST(AlbumPages, SlideShowTransitionsAndItems)
{
    const struct
    {
        int mode;
        // Modes 0 to 2 map to their own transition; 3 and -1 are out of range and both fall back
        // to "fade".
        const char* transition;
    } modes[] = {{0, "fade"}, {1, "push"}, {2, "swap"}, {3, "fade"}, {-1, "fade"}};
    // The dates are invalid here because the slide show doesn't depend on them.
    const toviAlbumTag album = Album("Run", {Picture("00002af9", "a", {}), Picture("00002afa", "b", {})});
    for (const auto& m : modes)
    {
        SCOPED_TRACE(m.mode);
        EXPECT_EQ(toviSlideTransition(m.mode), QString(m.transition));
        // The chosen transition reaches the page as a span's class.
        const Parsed parsed = ParseHtml(toviSlideShowHtml(album, {"/p/a.jpg", ""}, m.mode));
        EXPECT_TRUE(parsed.attributes.contains(QString("span.class=") + m.transition));
    }
    const Parsed parsed = ParseHtml(toviSlideShowHtml(album, {"/p/a.jpg", ""}, 1));
    EXPECT_TRUE(parsed.text.contains("Run - Slide Show"));
    // The total count of pictures, 2, is shown after a slash.
    EXPECT_TRUE(parsed.text.contains("/ 2"));
    // One image per picture, numbered from zero, and none past the last, so the page holds no
    // extra image.
    EXPECT_TRUE(parsed.attributes.contains("img.id=slideimage0"));
    EXPECT_TRUE(parsed.attributes.contains("img.id=slideimage1"));
    EXPECT_FALSE(parsed.attributes.contains("img.id=slideimage2"));
    EXPECT_TRUE(parsed.attributes.contains("img.src=file:///p/a.jpg"));
    // The second picture has an empty path and so shows the placeholder.
    EXPECT_TRUE(parsed.attributes.contains(QString("img.src=") + toviAlbumPlaceholder));
    EXPECT_TRUE(parsed.attributes.contains("a.href=app:back"));
}

// The interval and mode from the options file; a missing or meaningless
// interval is 5000 ms.
TEST(AlbumPages, SlideShowSettingsFromTheOptions)
{
    // The options file is rewritten for each case at this one path and removed at the end.
    const QString path = qEnvironmentVariable("TOVI_TEST_TMP") + "/slide-options.xml";
    struct Case
    {
        const char* options;
        const char* interval;
        // Only a positive whole number is taken as an interval: "fast", "-40" and "250<b>"
        // (escaped in the XML) all give 5000. A missing mode is 0. The interval is compared as a
        // string.
        int mode;
    } cases[] = {
        {"", "5000", 0},
        {"<option section=\"slideshow\" name=\"mode\" value=\"1\"/>", "5000", 1},
        {"<option section=\"slideshow\" name=\"interval\" value=\"1200\"/>"
         "<option section=\"slideshow\" name=\"mode\" value=\"2\"/>",
         "1200", 2},
        {"<option section=\"slideshow\" name=\"interval\" value=\"fast\"/>", "5000", 0},
        {"<option section=\"slideshow\" name=\"interval\" value=\"-40\"/>", "5000", 0},
        {"<option section=\"slideshow\" name=\"interval\" value=\"250&lt;b&gt;\"/>", "5000", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.options);
        QFile file(path);
        // Truncate, so no case reads options left from the one before.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<options>") + c.options +
                   "</options>\n");
        file.close();
        // The settings are read through CToviOptions, the same path as the options file of a
        // profile.
        const toviSlideShowSettings settings = toviReadSlideShowSettings(CToviOptions::ForFile(path));
        EXPECT_EQ(settings.interval, QString(c.interval));
        EXPECT_EQ(settings.mode, c.mode);
    }
    QFile::remove(path);
    // With the file gone the reader still gives the 5000 ms interval.
    EXPECT_EQ(toviReadSlideShowSettings(CToviOptions::ForFile(path)).interval, "5000");
}

TEST(AlbumPages, ComparisonDefaultsAndDaysBetween)
{
    const QDate jan1(2025, 1, 1);
    // The pictures are out of date order and one has no date, so list position and date order
    // differ.
    const toviAlbumTag album = Album("A", {
                                              Picture("00000001", "mid", jan1.addDays(10)),
                                              Picture("00000002", "first", jan1),
                                              Picture("00000003", "undated", QDate()),
                                              Picture("00000004", "last", jan1.addDays(40)),
                                              Picture("00000005", "mid2", jan1.addDays(20)),
                                          });
    using Pair = QPair<QString, QString>;
    // The default pair is the earliest and the latest dated picture, "00000002" on 1 January and
    // "00000004" 40 days later, wherever they stand in the list; the undated one is skipped.
    EXPECT_EQ(toviDefaultComparison(album), Pair("00000002", "00000004"));
    // With a chosen picture the earliest goes left and the chosen one right. When the chosen one
    // is the earliest or the latest, the pair becomes earliest and latest again.
    EXPECT_EQ(toviComparisonWith(album, "00000005"), Pair("00000002", "00000005"));
    EXPECT_EQ(toviComparisonWith(album, "00000002"), Pair("00000002", "00000004"));
    EXPECT_EQ(toviComparisonWith(album, "00000004"), Pair("00000002", "00000004"));
    // Too few dated pictures: the first and the last; too few pictures: none.
    EXPECT_EQ(toviDefaultComparison(
                  Album("B", {Picture("0000000a", "x", QDate()), Picture("0000000b", "y", jan1)})),
              Pair("0000000a", "0000000b"));
    // Two pictures on the same day count as too few dated pictures, so list order decides: first
    // and last.
    EXPECT_EQ(
        toviDefaultComparison(Album("C", {Picture("0000000a", "x", jan1), Picture("0000000b", "y", jan1)})),
        Pair("0000000a", "0000000b"));
    // One picture gives an empty pair, which the caller must handle.
    EXPECT_EQ(toviDefaultComparison(Album("D", {Picture("0000000a", "x", jan1)})), Pair());

    EXPECT_EQ(toviDaysBetween(jan1, jan1), "Same day");
    EXPECT_EQ(toviDaysBetween(jan1, jan1.addDays(1)), "1 day between them");
    // The order of the two days doesn't matter; the count is never negative.
    EXPECT_EQ(toviDaysBetween(jan1.addDays(30), jan1), "30 days between them");
    // Across a leap day and a change of summer time.
    EXPECT_EQ(toviDaysBetween(QDate(2024, 2, 28), QDate(2024, 3, 31)), "32 days between them");
    // A missing day gives an empty text, not a count.
    EXPECT_EQ(toviDaysBetween(QDate(), jan1), "");
}

TEST(AlbumPages, ComparisonPageChoicesAndLinks)
{
    const toviAlbumTag album = Album("Body", {Picture("00000001", "Before", QDate(2025, 1, 1)),
                                              Picture("00000002", "Middle", QDate(2025, 2, 1)),
                                              Picture("00000003", "After", QDate(2025, 3, 1))});
    // The right side has an empty path, so that image is the placeholder.
    const QString html =
        toviComparePageHtml(album, album.pictures[0], "/p/1.jpg", album.pictures[2], "", kBritish);
    const Parsed parsed = ParseHtml(html);
    // From 1 January to 1 March 2025: 31 days of January and 28 of February, 59.
    EXPECT_TRUE(parsed.text.contains("59 days between them"));
    EXPECT_TRUE(parsed.text.contains("Wednesday, 1 January 2025"));
    EXPECT_TRUE(parsed.text.contains("Saturday, 1 March 2025"));
    EXPECT_TRUE(parsed.attributes.contains("a.href=app:back"));
    EXPECT_TRUE(parsed.attributes.contains("a.href=app:printcompare"));
    EXPECT_TRUE(parsed.attributes.contains("select.id=compareleft"));
    EXPECT_TRUE(parsed.attributes.contains("select.id=compareright"));
    // Each side lists every picture and selects its own.
    EXPECT_EQ(parsed.attributes.filter("option.value=").size(), 6);
    // Three pictures on each of the two selects make six options; exactly one per select is marked
    // selected.
    EXPECT_EQ(parsed.attributes.filter("option.selected").size(), 2);
    // Checked on the raw markup: the value is the id, the label is the title.
    EXPECT_TRUE(html.contains("<option value='00000001' selected>Before</option>"));
    EXPECT_TRUE(html.contains("<option value='00000003' selected>After</option>"));
    EXPECT_TRUE(parsed.attributes.contains(QString("img.src=") + toviAlbumPlaceholder));

    const Parsed print =
        ParseHtml(toviComparePrintHtml(album.pictures[0], "/p/1.jpg", album.pictures[1], "/p/2.jpg"));
    // The print version has no selects and no links, only the pictures, their dates and the gap.
    EXPECT_FALSE(print.elements.contains("select"));
    EXPECT_FALSE(print.elements.contains("a"));
    // 1 January to 1 February is 31 days.
    EXPECT_TRUE(print.text.contains("31 days between them"));
}

TEST(AlbumPages, CommandsSplitAtTheMarker)
{
    // A command splits at each "::": the part before is the name and the rest are the arguments.
    // "compare::" gives one empty argument, while a command without the marker, or an empty one,
    // gives none.
    const struct
    {
        const char* command;
        const char* name;
        QStringList args;
    } cases[] = {
        {"new", "new", {}},
        {"viewpic::00002af9", "viewpic", {"00002af9"}},
        {"compare::00000001::00000003", "compare", {"00000001", "00000003"}},
        {"compare::", "compare", {""}},
        {"", "", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.command);
        const toviAlbumPageCommand parsed = toviParseAlbumCommand(c.command);
        EXPECT_EQ(parsed.name, QString(c.name));
        EXPECT_EQ(parsed.args, c.args);
    }
}
