// The photo albums of a real profile: "slides.xml" written and read back
// through a second object, the pictures folder listed and its files compared
// byte for byte. Hand-written files bring hostile `file` values, ids already
// taken and damage; a low file size limit (which holds for root too) makes
// the save of a large "slides.xml" fail while a small picture copy still
// succeeds, to show the order of work.

#include "CToviAlbums.h"
#include "CToviPathBuilder.h"
#include "CToviXmlDocument.h"
#include "toviFileSizeLimit.h"
#include "toviProfileTestUtils.h"
#include "toviQStringPrint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The single login used by every fixture test; each SetUp builds its profile anew.
const QString kLogin = QStringLiteral("alice");

// Each test starts from an emptied data folder and a new profile. The albums object is built with
// the fixture, before SetUp makes the profile.
class Albums : public testing::Test
{
protected:
    void SetUp() override
    {
        toviTestClearDataFolder();
        // The helper's result is an empty string when the profile was made; anything else stops
        // the test.
        ASSERT_EQ(toviTestCreateProfile(kLogin, "pw"), "");
        profile = CToviPathBuilder::GetProfilePath(kLogin);
        slidesPath = CToviPathBuilder::GetProfileSlidesPath(kLogin);
        // The tests join this folder with file names by plain concatenation, and the checks of
        // those paths' bytes rely on the joins naming the folder's files.
        pictures = CToviPathBuilder::GetProfileModuleSlidesPath(kLogin);
        ASSERT_TRUE(sources.isValid());
    }

    // Runs after every test, so a test that takes write permission from the profile folder leaves
    // it writable again.
    void TearDown() override
    {
        // The read-only cases take write permission away.
        QFile::setPermissions(profile, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A source picture of the given bytes outside the profile.
    QString Source(const QString& name, const QByteArray& bytes)
    {
        // Sources live outside the profile in the temporary folder, so copying one into the
        // pictures folder is a real copy. A failed write is reported, but the path is returned
        // anyway.
        const QString path = sources.filePath(name);
        EXPECT_TRUE(toviTestWrite(path, bytes)) << path;
        return path;
    }

    // The names in the pictures folder, hidden ones included.
    QStringList Listing() const
    {
        // Hidden and system entries are listed too, so a leftover temporary file can't slip past a
        // listing check; the names are sorted for comparison.
        QStringList names =
            QDir(pictures).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }

    // An album named "Progress" with one picture; the ids go into the
    // members.
    void AddAlbumWithPicture()
    {
        ASSERT_TRUE(albums.AddAlbum(QStringLiteral("Progress"), QString(), QDate(2024, 3, 1), &albumId))
            << albums.GetLastError();
        // The bytes "old picture" are checked again later to show this file outlived a failed
        // change.
        ASSERT_TRUE(albums.AddPicture(albumId, Source(QStringLiteral("old.jpg"), "old picture"),
                                      QStringLiteral("Before"), QDate(2024, 3, 2), &pictureId))
            << albums.GetLastError();
    }

    QString FileOf(const QString& id) const
    {
        // An unknown id gives an empty string here rather than a failure.
        const toviPictureTag* picture = albums.FindPicture(id);
        return picture ? picture->file : QString();
    }

    QString profile;
    QString slidesPath;
    QString pictures;
    // Under TOVI_TEST_TMP when set, otherwise the system's temporary folder; the XXXXXX makes a
    // new folder for each test.
    QTemporaryDir sources{qEnvironmentVariable("TOVI_TEST_TMP", QDir::tempPath()) +
                          QStringLiteral("/albums-XXXXXX")};
    CToviAlbums albums{kLogin};
    // Filled by AddAlbumWithPicture and used by the later steps of the same test.
    QString albumId;
    QString pictureId;
};

TEST(AlbumsRules, IdsFileNamesAndDates)
{
    struct IdCase
    {
        const char* id;
        bool valid;
    } ids[] = {{"00002af9", true},  {"0000ABCD", true}, {"0000abc", false},  {"00002af9 ", false},
               {"0000abcg", false}, {"", false},        {"../x.jpg", false}, {"000000001", false}};
    for (const IdCase& c : ids)
        EXPECT_EQ(CToviAlbums::IsValidId(QString::fromLatin1(c.id)), c.valid) << c.id;

    struct FileCase
    {
        QString file;
        bool safe;
    } files[] = {{QStringLiteral("{01234567-89AB-CDEF-0123-456789ABCDEF}.jpg"), true},
                 {QStringLiteral("plain"), true},
                 {QStringLiteral("..."), true},
                 {QString(), false},
                 {QStringLiteral("."), false},
                 {QStringLiteral(".."), false},
                 {QStringLiteral("../profile.db"), false},
                 {QStringLiteral("/etc/passwd"), false},
                 {QStringLiteral("a/b"), false},
                 {QStringLiteral("sub\\x"), false},
                 {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false}};
    for (const FileCase& c : files)
        EXPECT_EQ(CToviAlbums::IsSafeFileName(c.file), c.safe) << c.file;

    // Day, month and year, padded to two digits, so 5 March 2024 is "05/03/2024"; an invalid date
    // writes as empty.
    EXPECT_EQ(CToviAlbums::FormatDate(QDate(2024, 3, 5)), "05/03/2024");
    EXPECT_EQ(CToviAlbums::FormatDate(QDate()), "");
    // Reading takes one-digit fields, day first, but refuses the ISO form and a day the month
    // doesn't have.
    EXPECT_EQ(CToviAlbums::ParseDate(QStringLiteral("5/3/2024")), QDate(2024, 3, 5));
    EXPECT_FALSE(CToviAlbums::ParseDate(QStringLiteral("2024-03-05")).isValid());
    EXPECT_FALSE(CToviAlbums::ParseDate(QStringLiteral("31/02/2024")).isValid());

    EXPECT_TRUE(CToviAlbums::IsAcceptableName(QStringLiteral("Summer 2024 (before)")));
    // Adding any single refused character to an otherwise good name makes it unacceptable.
    for (const QChar c : CToviAlbums::RefusedNameCharacters())
        EXPECT_FALSE(CToviAlbums::IsAcceptableName(QStringLiteral("a") + c)) << QString(c);
}

TEST_F(Albums, NewIdsAndStoredFileNames)
{
    QString first;
    QString second;
    ASSERT_TRUE(albums.AddAlbum(QStringLiteral("One"), QString(), QDate(2024, 1, 2), &first));
    ASSERT_TRUE(albums.AddAlbum(QStringLiteral("Two"), QString(), QDate(), &second));
    // The first album gets "00002af9" and the next the one after it.
    EXPECT_EQ(first, "00002af9");
    EXPECT_EQ(second, "00002afa");
    ASSERT_EQ(albums.GetAlbums().size(), 2);
    EXPECT_EQ(albums.GetAlbums()[0].created, QDate(2024, 1, 2));
    EXPECT_EQ(albums.GetAlbums()[1].created, QDate::currentDate()); // none given: today

    // Picture ids run across albums; extensions are lower-cased, odd ones
    // dropped.
    struct PictureCase
    {
        QString album;
        QString source;
        QString id;
        // Picture ids count in their own sequence across all albums, starting again at "00002af9"
        // apart from the album ids. Extensions are lower-cased, and one with a space, as in "odd.j
        // pg", is dropped like a missing one.
        QString extension;
    } cases[] = {{first, QStringLiteral("Front.JPG"), QStringLiteral("00002af9"), QStringLiteral(".jpg")},
                 {second, QStringLiteral("side.png"), QStringLiteral("00002afa"), QStringLiteral(".png")},
                 {first, QStringLiteral("back.webp"), QStringLiteral("00002afb"), QStringLiteral(".webp")},
                 {first, QStringLiteral("noextension"), QStringLiteral("00002afc"), QString()},
                 {second, QStringLiteral("odd.j pg"), QStringLiteral("00002afd"), QString()}};
    static const QRegularExpression guid(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    QSet<QString> names;
    for (const PictureCase& c : cases)
    {
        // Each case gets distinct bytes, the source name followed by 3000 'x', so a copy that took
        // the wrong source would be caught.
        const QByteArray bytes = c.source.toUtf8() + QByteArray(3000, 'x');
        QString id;
        ASSERT_TRUE(albums.AddPicture(c.album, Source(c.source, bytes), c.source, QDate(2024, 2, 3), &id))
            << albums.GetLastError();
        EXPECT_EQ(id, c.id);
        const QString file = FileOf(id);
        EXPECT_TRUE(file.endsWith(c.extension)) << file;
        // Without its extension the stored name must be an upper-case GUID in braces, so it never
        // comes from the source name.
        EXPECT_TRUE(guid.match(file.left(file.size() - c.extension.size())).hasMatch()) << file;
        names.insert(file);
        EXPECT_EQ(albums.GetPicturePath(*albums.FindPicture(id)), pictures + file);
        EXPECT_EQ(toviTestRead(pictures + file), bytes);
        // The copy must not be readable by group or others.
        EXPECT_EQ(QFileInfo(pictures + file).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                  QFile::Permissions());
    }
    // Five adds give five different stored names.
    EXPECT_EQ(names.size(), 5);
    // Nothing else is left in the folder (no half copies).
    QStringList expected(names.begin(), names.end());
    expected.sort();
    // The folder holds exactly the five copies, so no temporary file is left behind after an add.
    EXPECT_EQ(Listing(), expected);

    // The file's own shape: attributes, the description first as CDATA,
    // then the pictures.
    CToviXmlDocument slides;
    ASSERT_TRUE(slides.Load(slidesPath));
    const CToviXmlNode album0 = slides.AsNode().GetNode(0);
    EXPECT_EQ(slides.AsNode().Name(), "slides");
    EXPECT_EQ(album0.Name(), "album");
    QStringList attributes;
    for (int i = 0; i < album0.NumAttributes(); ++i)
        attributes << album0.GetAttribName(i) + QLatin1Char('=') + album0.GetAttribVal(i);
    // The attributes are written in this order, and 2 January 2024 is written day first as
    // "02/01/2024".
    EXPECT_EQ(attributes.join(QLatin1Char(' ')), "id=00002af9 name=One date=02/01/2024");
    EXPECT_EQ(album0.GetNode(0).Name(), "description");
    // The description is written as a CDATA section even when it is empty, as it is for this
    // album.
    EXPECT_EQ(album0.GetNode(0).GetNode(0).NodeType(), "cdatasection");
    // Pictures follow the description, so the first picture is the album's second child.
    const CToviXmlNode picture0 = album0.GetNode(1);
    EXPECT_EQ(picture0.Name(), "picture");
    EXPECT_EQ(picture0.GetAttribName(0) + picture0.GetAttribName(1) + picture0.GetAttribName(2) +
                  picture0.GetAttribName(3),
              "idnamedatefile");
    EXPECT_EQ(picture0.GetValue(QStringLiteral("date")), "03/02/2024");

    // What another object reads back.
    CToviAlbums again(kLogin);
    ASSERT_TRUE(again.Load()) << again.GetLastError();
    const toviAlbumTag* album = nullptr;
    // The lookup ignores case, since "00002AFB" finds the stored "00002afb", and it also returns
    // the picture's album through the pointer.
    const toviPictureTag* picture = again.FindPicture(QStringLiteral("00002AFB"), &album);
    ASSERT_TRUE(picture && album);
    EXPECT_EQ(album->id, first);
    EXPECT_EQ(picture->name, "back.webp");
    EXPECT_EQ(picture->date, QDate(2024, 2, 3));
    EXPECT_EQ(again.FindAlbum(first)->pictures.size(), 3);
    // Album and picture ids are separate: a picture's id finds no album.
    EXPECT_EQ(again.FindAlbum(QStringLiteral("00002afb")), nullptr);
}

TEST_F(Albums, CounterSkipsTakenIds)
{
    // Ids a hand or an older program wrote, in either case and out of order.
    ASSERT_TRUE(toviTestWrite(slidesPath, "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>"
                                          "<slides>"
                                          "<album id=\"00002AFA\" name=\"a\" date=\"01/01/2024\">"
                                          "<description/><picture id=\"00002af9\" name=\"p\" "
                                          "date=\"01/01/2024\" file=\"x.jpg\"/></album>"
                                          "<album id=\"00002af9\" name=\"b\" date=\"01/01/2024\">"
                                          "<picture id=\"00002AFA\" name=\"q\" date=\"\" file=\"y.jpg\"/>"
                                          "<picture id=\"00002afc\" name=\"r\" date=\"\" file=\"z.jpg\"/>"
                                          "</album></slides>"));
    struct Step
    {
        bool picture;
        const char* expected;
    } steps[] = {{false, "00002afb"}, {false, "00002afc"}, {true, "00002afb"}, {true, "00002afd"}};
    for (const Step& step : steps)
    {
        QString id;
        if (step.picture)
            ASSERT_TRUE(albums.AddPicture(QStringLiteral("00002af9"), Source(QStringLiteral("p.png"), "png"),
                                          QStringLiteral("t"), QDate(), &id))
                << albums.GetLastError();
        else
            ASSERT_TRUE(albums.AddAlbum(QStringLiteral("n"), QString(), QDate(), &id))
                << albums.GetLastError();
        EXPECT_EQ(id, QLatin1String(step.expected)) << (step.picture ? "picture" : "album");
    }
}

TEST_F(Albums, TextsRoundTripExactly)
{
    struct TextCase
    {
        QString name;
        QString description;
    } cases[] = {
        {QStringLiteral("Ünïcødé 日本 🏋"), QStringLiteral("Grüße — 進歩 💪 €")},
        {QStringLiteral("a]]>b"), QStringLiteral("before ]]> after ]]>")},
        {QStringLiteral("]]>"), QStringLiteral("]]>")},
        {QStringLiteral("<b>&amp; \"q\" 'a'</b>"), QStringLiteral("<![CDATA[x]]> & <y/> &lt;")},
        {QStringLiteral("x"), QStringLiteral("line 1\nline 2\r\nline 3\r")},
        {QStringLiteral("tab\there"), QStringLiteral("\t spaces around \t")},
        {QStringLiteral("empty description"), QString()},
    };
    QStringList ids;
    QStringList titles;
    for (const TextCase& c : cases)
    {
        QString id;
        ASSERT_TRUE(albums.AddAlbum(c.name, c.description, QDate(2024, 1, 1), &id))
            << c.name << ": " << albums.GetLastError();
        // The picture title is the name and description joined, so it also carries "]]>", quotes
        // and line ends through the picture's attribute.
        ASSERT_TRUE(albums.AddPicture(id, Source(QStringLiteral("p.jpg"), "p"), c.name + c.description,
                                      QDate(2024, 1, 2)))
            << albums.GetLastError();
        ids << id;
        titles << c.name + c.description;
    }
    // Edited texts go through the same writing.
    ASSERT_TRUE(albums.EditAlbum(ids[0], QStringLiteral("edited <&> ]]>"), QStringLiteral("new ]]> text")));
    // The expected values follow the edit, so the loop below checks what the edit wrote.
    cases[0] = {QStringLiteral("edited <&> ]]>"), QStringLiteral("new ]]> text")};
    // This edits the second album's picture, which the updated titles[1] expects.
    ASSERT_TRUE(albums.EditPicture(albums.GetAlbums()[1].pictures[0].id, QStringLiteral("<\"]]>\"> & 🏋"),
                                   QDate(2024, 1, 2)));
    titles[1] = QStringLiteral("<\"]]>\"> & 🏋");

    CToviAlbums again(kLogin);
    ASSERT_TRUE(again.Load()) << again.GetLastError();
    // A second object reads the file, so the check covers the saved text, not only the memory of
    // the first object.
    ASSERT_EQ(again.GetAlbums().size(), qsizetype(std::size(cases)));
    for (qsizetype i = 0; i < again.GetAlbums().size(); ++i)
    {
        const toviAlbumTag& album = again.GetAlbums()[i];
        EXPECT_EQ(album.name, cases[i].name);
        EXPECT_EQ(album.description, cases[i].description);
        ASSERT_EQ(album.pictures.size(), 1);
        EXPECT_EQ(album.pictures[0].name, titles[i]);
        EXPECT_EQ(album.pictures[0].date, QDate(2024, 1, 2));
    }
}

TEST_F(Albums, ReadsHandWrittenFiles)
{
    // A description split into CDATA sections and text, dates with one
    // digit, a missing description and an unreadable date.
    ASSERT_TRUE(toviTestWrite(slidesPath, "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>\n"
                                          "<slides>\n"
                                          "  <album id=\"00002af9\" name=\"Caf\xe9\" date=\"1/2/2023\">\n"
                                          "    <description><![CDATA[a]]]]><![CDATA[>b]]> &amp; "
                                          "c<![CDATA[<d>]]></description>\n"
                                          "    <picture id=\"00002af9\" name=\"one\" date=\"3/4/2023\" "
                                          "file=\"1.jpg\"/>\n"
                                          "    <picture id=\"00002afa\" name=\"two\" date=\"soon\" "
                                          "file=\"2.jpg\"/>\n"
                                          "  </album>\n"
                                          "  <album id=\"00002afa\" name=\"bare\" date=\"\"/>\n"
                                          "</slides>\n"));
    ASSERT_TRUE(albums.Load()) << albums.GetLastError();
    ASSERT_EQ(albums.GetAlbums().size(), 2);
    const toviAlbumTag& album = albums.GetAlbums()[0];
    EXPECT_EQ(album.name, QStringLiteral("Café"));
    // "1/2/2023" is read day first: 1 February 2023.
    EXPECT_EQ(album.created, QDate(2023, 2, 1));
    EXPECT_EQ(album.description, "a]]>b & c<d>");
    ASSERT_EQ(album.pictures.size(), 2);
    EXPECT_EQ(album.pictures[0].date, QDate(2023, 4, 3));
    EXPECT_EQ(album.pictures[0].file, "1.jpg");
    // A date that can't be read leaves the picture loaded with no date, rather than failing the
    // load.
    EXPECT_FALSE(album.pictures[1].date.isValid());
    // A self-closed album has an empty description and no pictures.
    EXPECT_EQ(albums.GetAlbums()[1].description, "");
    EXPECT_TRUE(albums.GetAlbums()[1].pictures.isEmpty());
}

TEST_F(Albums, MissingOrEmptyFileIsAnEmptyList)
{
    for (const bool remove : {true, false})
    {
        // The new profile already has a slides file, so the first pass removes it and the second
        // leaves it empty; both must load as no albums.
        if (remove)
            ASSERT_TRUE(QFile::remove(slidesPath));
        else
            ASSERT_TRUE(toviTestWrite(slidesPath, QByteArray()));
        ASSERT_TRUE(albums.Load()) << albums.GetLastError();
        EXPECT_TRUE(albums.GetAlbums().isEmpty());
        // The first add must then write a file that another object reads back with one album.
        ASSERT_TRUE(albums.AddAlbum(QStringLiteral("first"), QString(), QDate()));
        CToviAlbums again(kLogin);
        ASSERT_TRUE(again.Load());
        EXPECT_EQ(again.GetAlbums().size(), 1);
    }
}

TEST_F(Albums, HostileFileValuesNeverReachOutside)
{
    // Files outside the pictures folder (and inside it, under names that are
    // not bare) that hand-edited values point at. "/etc/passwd" is only read
    // here: the destructive cases use a file of the test's own profile.
    const QString options = CToviPathBuilder::GetProfileOptionsDataPath(kLogin);
    // A nested file and a file whose name holds a backslash, both inside the pictures folder,
    // reachable only through names that are not bare.
    ASSERT_TRUE(QDir().mkpath(pictures + QStringLiteral("a")));
    ASSERT_TRUE(toviTestWrite(pictures + QStringLiteral("a/b"), "nested"));
    ASSERT_TRUE(toviTestWrite(pictures + QStringLiteral("sub\\x"), "backslash"));
    ASSERT_TRUE(toviTestWrite(profile + QStringLiteral("/profile.db"), "database bytes"));
    // slidesPath is last because the steps below rewrite it; the check at the end skips it.
    const QStringList guarded{profile + QStringLiteral("/profile.db"), options,
                              pictures + QStringLiteral("a/b"), pictures + QStringLiteral("sub\\x"),
                              slidesPath};

    // Each value either leaves the folder, is not a file name, or names a nested file. The last is
    // the profile's own options file, given as an absolute path.
    const QStringList hostile{QStringLiteral("../profile.db"),
                              QStringLiteral("/etc/passwd"),
                              QStringLiteral(".."),
                              QStringLiteral("."),
                              QString(),
                              QStringLiteral("a/b"),
                              QStringLiteral("sub\\x"),
                              options};
    for (const QString& file : hostile)
    {
        SCOPED_TRACE(file.toStdString());
        // The value is escaped for the attribute, so the file holds exactly this text, and both
        // pictures name the same file.
        ASSERT_TRUE(toviTestWrite(slidesPath, "<?xml version=\"1.0\" encoding=\"windows-1252\" ?><slides>"
                                              "<album id=\"00002af9\" name=\"a\" date=\"01/01/2024\">"
                                              "<description/><picture id=\"00002af9\" name=\"p\" "
                                              "date=\"01/01/2024\" file=\"" +
                                                  file.toHtmlEscaped().toUtf8() +
                                                  "\"/><picture id=\"00002afa\" name=\"q\" date=\"\" "
                                                  "file=\"" +
                                                  file.toHtmlEscaped().toUtf8() + "\"/></album></slides>"));
        QList<QByteArray> before;
        for (const QString& path : guarded)
            before << toviTestRead(path);
        const QByteArray passwd = toviTestRead(QStringLiteral("/etc/passwd"));

        ASSERT_TRUE(albums.Load()) << albums.GetLastError();
        const toviPictureTag* picture = albums.FindPicture(QStringLiteral("00002af9"));
        ASSERT_TRUE(picture);
        // Load keeps the value as written; only its use is refused.
        EXPECT_EQ(picture->file, file);
        // A name that is not bare gives no path, so the callers below have nothing to open, copy
        // or delete.
        EXPECT_EQ(albums.GetPicturePath(*picture), "");

        const QString target = sources.filePath(QStringLiteral("copy.jpg"));
        // The copy fails with a reason and leaves no file at the target.
        EXPECT_FALSE(albums.CopyPictureTo(QStringLiteral("00002af9"), target));
        EXPECT_FALSE(albums.GetLastError().isEmpty());
        EXPECT_FALSE(QFile::exists(target));

        // A replaced picture does not delete its old "file" either.
        ASSERT_TRUE(albums.EditPicture(QStringLiteral("00002af9"), QStringLiteral("p"), QDate(),
                                       Source(QStringLiteral("new.jpg"), "new")))
            << albums.GetLastError();
        // Deleting the picture still succeeds: it goes from the list without its "file" being
        // removed.
        EXPECT_TRUE(albums.DeletePicture(QStringLiteral("00002af9"))) << albums.GetLastError();
        // The album still holds the second picture with the same value, and deleting it must not
        // touch that file either.
        EXPECT_TRUE(albums.DeleteAlbum(QStringLiteral("00002af9"))) << albums.GetLastError();
        EXPECT_TRUE(albums.GetAlbums().isEmpty());

        // Every guarded file but slidesPath keeps its bytes, as does the system file that was only
        // read.
        for (qsizetype i = 0; i < guarded.size() - 1; ++i)
            EXPECT_EQ(toviTestRead(guarded[i]), before[i]) << guarded[i];
        EXPECT_EQ(toviTestRead(QStringLiteral("/etc/passwd")), passwd);
        // Only the two nested entries remain: the replacement copy made by the edit went with its
        // picture.
        EXPECT_EQ(Listing(), (QStringList{QStringLiteral("a"), QStringLiteral("sub\\x")}));
    }
}

TEST_F(Albums, LinksInThePicturesFolderAreNotFollowed)
{
    const QString outside = profile + QStringLiteral("/outside.jpg");
    ASSERT_TRUE(toviTestWrite(outside, "private bytes"));
    // A link inside the pictures folder pointing at a file outside it.
    ASSERT_TRUE(QFile::link(outside, pictures + QStringLiteral("link.jpg")));
    ASSERT_TRUE(toviTestWrite(slidesPath,
                              "<?xml version=\"1.0\" encoding=\"windows-1252\" ?><slides>"
                              "<album id=\"00002af9\" name=\"a\" date=\"01/01/2024\"><description/>"
                              "<picture id=\"00002af9\" name=\"p\" date=\"\" file=\"link.jpg\"/>"
                              "</album></slides>"));
    const QString target = sources.filePath(QStringLiteral("copy.jpg"));
    // The copy refuses the link, and the reason says so.
    EXPECT_FALSE(albums.CopyPictureTo(QStringLiteral("00002af9"), target));
    EXPECT_TRUE(albums.GetLastError().contains(QLatin1String("link"))) << albums.GetLastError();
    EXPECT_FALSE(QFile::exists(target));

    ASSERT_TRUE(albums.DeletePicture(QStringLiteral("00002af9"))) << albums.GetLastError();
    // After the delete link.jpg is no longer a link, and the file it pointed at keeps its bytes.
    EXPECT_FALSE(QFileInfo(pictures + QStringLiteral("link.jpg")).isSymLink());
    EXPECT_EQ(toviTestRead(outside), "private bytes");
}

TEST_F(Albums, ReplaceAndDeleteOrder)
{
    AddAlbumWithPicture();
    const QString old = FileOf(pictureId);
    ASSERT_EQ(Listing(), QStringList{old});

    // A good replacement: the new copy is named in the file, the old file gone.
    ASSERT_TRUE(albums.EditPicture(pictureId, QStringLiteral("After"), QDate(2024, 4, 1),
                                   Source(QStringLiteral("new.PNG"), "new picture")))
        << albums.GetLastError();
    // The new copy gets a new name with a lower-cased ".png", and the old copy is gone from the
    // folder.
    const QString replaced = FileOf(pictureId);
    EXPECT_NE(replaced, old);
    EXPECT_TRUE(replaced.endsWith(QLatin1String(".png")));
    EXPECT_EQ(Listing(), QStringList{replaced});
    EXPECT_EQ(toviTestRead(pictures + replaced), "new picture");
    // Another object reading the file sees the new name and title.
    CToviAlbums again(kLogin);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.FindPicture(pictureId)->file, replaced);
    EXPECT_EQ(again.FindPicture(pictureId)->name, "After");

    // Title and date alone keep the file.
    ASSERT_TRUE(albums.EditPicture(pictureId, QStringLiteral("Later"), QDate(2024, 5, 1)));
    // An edit without a new source keeps the stored file.
    EXPECT_EQ(FileOf(pictureId), replaced);
    EXPECT_EQ(Listing(), QStringList{replaced});

    // A file named by two pictures (a hand edit) stays while one names it.
    QString twin;
    ASSERT_TRUE(albums.AddPicture(albumId, Source(QStringLiteral("t.jpg"), "t"), QStringLiteral("twin"),
                                  QDate(), &twin));
    // The twin's own copy is removed and the slides text edited so the twin names the same file as
    // pictureId. The next call reads the file as it is now.
    QByteArray text = toviTestRead(slidesPath);
    ASSERT_TRUE(QFile::remove(pictures + FileOf(twin)));
    text.replace(FileOf(twin).toUtf8(), replaced.toUtf8());
    ASSERT_TRUE(toviTestWrite(slidesPath, text));
    // Deleting the twin leaves the file because pictureId still names it.
    ASSERT_TRUE(albums.DeletePicture(twin));
    EXPECT_TRUE(QFile::exists(pictures + replaced));

    // A file already gone does not stop the delete; a gone picture is no error.
    ASSERT_TRUE(QFile::remove(pictures + replaced));
    // The file is already gone; the delete still succeeds. Deleting the same id again also returns
    // true.
    EXPECT_TRUE(albums.DeletePicture(pictureId)) << albums.GetLastError();
    EXPECT_TRUE(albums.DeletePicture(pictureId)) << albums.GetLastError();
    EXPECT_TRUE(albums.FindAlbum(albumId)->pictures.isEmpty());

    // Unknown or malformed ids.
    EXPECT_FALSE(albums.EditPicture(QStringLiteral("00009999"), QStringLiteral("x"), QDate()));
    EXPECT_FALSE(albums.GetLastError().isEmpty());
    // A malformed id is refused like an unknown one.
    EXPECT_FALSE(albums.EditAlbum(QStringLiteral("../x"), QStringLiteral("x"), QString()));
    EXPECT_FALSE(albums.AddPicture(QStringLiteral("00009999"), Source(QStringLiteral("u.jpg"), "u"),
                                   QStringLiteral("u"), QDate()));
    // A name of spaces only counts as empty, with this exact message.
    EXPECT_FALSE(albums.AddAlbum(QStringLiteral("  "), QString(), QDate()));
    EXPECT_EQ(albums.GetLastError(), "The name field is empty. Please enter a name.");
    EXPECT_FALSE(albums.AddPicture(albumId, sources.filePath(QStringLiteral("absent.jpg")),
                                   QStringLiteral("u"), QDate()));
    // A missing source is refused, and the reason names the file.
    EXPECT_TRUE(albums.GetLastError().contains(QLatin1String("absent.jpg"))) << albums.GetLastError();
    // A folder as the source is refused.
    EXPECT_FALSE(albums.AddPicture(albumId, sources.path(), QStringLiteral("u"), QDate()));
    const QString fifo = sources.filePath(QStringLiteral("pipe.jpg"));
    // A FIFO is not a regular file and is refused too.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(albums.AddPicture(albumId, fifo, QStringLiteral("u"), QDate()));
    // A title XML cannot hold fails the save: the copy goes again.
    EXPECT_FALSE(
        albums.AddPicture(albumId, Source(QStringLiteral("c.jpg"), "c"), QStringLiteral("bell\a"), QDate()));
    // The bell character can't be written to XML, so the save fails; the copy made for the picture
    // is removed, which leaves the folder empty, since every earlier picture file is gone by now.
    EXPECT_FALSE(albums.GetLastError().isEmpty());
    EXPECT_TRUE(Listing().isEmpty());
}

TEST_F(Albums, DeleteAlbumRemovesItsPicturesAfterSaving)
{
    AddAlbumWithPicture();
    QString other;
    ASSERT_TRUE(albums.AddAlbum(QStringLiteral("Other"), QString(), QDate(), &other));
    QString kept;
    ASSERT_TRUE(albums.AddPicture(other, Source(QStringLiteral("k.jpg"), "keep"), QStringLiteral("k"),
                                  QDate(), &kept));
    ASSERT_TRUE(
        albums.AddPicture(albumId, Source(QStringLiteral("s.jpg"), "second"), QStringLiteral("s"), QDate()));
    // Three copies: two in the album to be deleted and one in the other album.
    ASSERT_EQ(Listing().size(), 3);

    ASSERT_TRUE(albums.DeleteAlbum(albumId)) << albums.GetLastError();
    // Only the other album's copy is left, so the deleted album's two files went with it.
    EXPECT_EQ(Listing(), QStringList{FileOf(kept)});
    EXPECT_EQ(albums.GetAlbums().size(), 1);
    // An album that is already gone still deletes without error.
    EXPECT_TRUE(albums.DeleteAlbum(albumId)); // gone already
}

TEST_F(Albums, FailedSaveChangesNothing)
{
    // An album with a long description keeps slides.xml past the limit
    // whatever the change, while a picture of a few bytes still copies.
    ASSERT_TRUE(albums.AddAlbum(QStringLiteral("Padding"), QString(8000, QLatin1Char('d')), QDate()));
    AddAlbumWithPicture();
    // The 8000-character description keeps the file above 4096 bytes, so any rewrite goes past the
    // limit.
    const QByteArray slides = toviTestRead(slidesPath);
    ASSERT_GT(slides.size(), 4096);
    const QStringList listing = Listing();
    const QString oldFile = FileOf(pictureId);
    // Five bytes, small enough that its copy fits under the limit; the failure comes from saving
    // the slides file.
    const QString fresh = Source(QStringLiteral("fresh.jpg"), "fresh");

    struct Operation
    {
        const char* name;
        std::function<bool()> run;
    } operations[] = {
        {"AddAlbum", [&] { return albums.AddAlbum(QStringLiteral("n"), QString(), QDate()); }},
        {"EditAlbum", [&] { return albums.EditAlbum(albumId, QStringLiteral("n"), QStringLiteral("d")); }},
        {"DeleteAlbum", [&] { return albums.DeleteAlbum(albumId); }},
        {"AddPicture", [&] { return albums.AddPicture(albumId, fresh, QStringLiteral("t"), QDate()); }},
        {"EditPicture", [&] { return albums.EditPicture(pictureId, QStringLiteral("t"), QDate(), fresh); }},
        {"DeletePicture", [&] { return albums.DeletePicture(pictureId); }},
    };
    for (const Operation& operation : operations)
    {
        SCOPED_TRACE(operation.name);
        // Each operation runs under the 4096-byte limit and must fail.
        EXPECT_FALSE(toviTestWithFileSizeLimit(4096, operation.run));
        // The reason names the slides file that could not be written.
        EXPECT_TRUE(albums.GetLastError().contains(slidesPath)) << albums.GetLastError();
        // After each failure the file is unchanged byte for byte, no new copy is left in the
        // folder, and the old picture still exists. So the old file is removed only after a
        // successful save, and a new copy is taken away again when the save fails.
        EXPECT_EQ(toviTestRead(slidesPath), slides);
        EXPECT_EQ(Listing(), listing);
        EXPECT_EQ(toviTestRead(pictures + oldFile), "old picture");
        // The snapshot is still what the file holds.
        ASSERT_EQ(albums.GetAlbums().size(), 2);
        // The object in memory matches the file again: still two albums and one picture with its
        // old file.
        EXPECT_EQ(albums.FindAlbum(albumId)->pictures.size(), 1);
        EXPECT_EQ(FileOf(pictureId), oldFile);
    }
}

TEST_F(Albums, ReadOnlyProfileFolderChangesNothing)
{
    // Root can still write into a folder without write permission, so the failure this test needs
    // can't be made.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    AddAlbumWithPicture();
    const QByteArray slides = toviTestRead(slidesPath);
    const QStringList listing = Listing();
    // The pictures folder stays writable: the copy succeeds, the save cannot.
    ASSERT_TRUE(QFile::setPermissions(profile, QFile::ReadOwner | QFile::ExeOwner));
    // The copy into the still-writable pictures folder works; the slides file in the read-only
    // profile folder can't be replaced, so the change fails.
    EXPECT_FALSE(albums.EditPicture(pictureId, QStringLiteral("t"), QDate(),
                                    Source(QStringLiteral("fresh.jpg"), "fresh")));
    EXPECT_FALSE(
        albums.AddPicture(albumId, Source(QStringLiteral("more.jpg"), "more"), QStringLiteral("t"), QDate()));
    EXPECT_FALSE(albums.DeleteAlbum(albumId));
    // The slides file and the folder listing are unchanged, so copies made before the failed saves
    // are gone.
    EXPECT_EQ(toviTestRead(slidesPath), slides);
    EXPECT_EQ(Listing(), listing);
}

TEST_F(Albums, CopyPictureTo)
{
    // Ten thousand bytes, with a zero among them, filled with a pattern from i * 7, so any byte
    // out of place shows in the comparison.
    QByteArray bytes(10000, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    ASSERT_TRUE(albums.AddAlbum(QStringLiteral("a"), QString(), QDate(), &albumId));
    ASSERT_TRUE(albums.AddPicture(albumId, Source(QStringLiteral("p.jpg"), bytes), QStringLiteral("p"),
                                  QDate(), &pictureId));
    const QString path = albums.GetPicturePath(*albums.FindPicture(pictureId));

    // A folder of its own for the targets, so its listing shows any temporary file the copy
    // leaves.
    QTemporaryDir targets(sources.filePath(QStringLiteral("out-XXXXXX")));
    const QString target = targets.filePath(QStringLiteral("copy.jpg"));
    ASSERT_TRUE(albums.CopyPictureTo(pictureId, target)) << albums.GetLastError();
    EXPECT_EQ(toviTestRead(target), bytes);

    // Over an existing file: replaced whole ...
    ASSERT_TRUE(toviTestWrite(target, "an older file that is longer than nothing"));
    // Copying over a longer, older file replaces it whole, with no old tail left.
    ASSERT_TRUE(albums.CopyPictureTo(pictureId, target)) << albums.GetLastError();
    EXPECT_EQ(toviTestRead(target), bytes);
    // ... or not at all when the write fails part-way.
    ASSERT_TRUE(toviTestWrite(target, "kept"));
    // The 10000 bytes go past the 4096-byte limit. The target keeps its old content, and no other
    // file is left in the folder.
    EXPECT_FALSE(toviTestWithFileSizeLimit(4096, [&] { return albums.CopyPictureTo(pictureId, target); }));
    EXPECT_FALSE(albums.GetLastError().isEmpty());
    EXPECT_EQ(toviTestRead(target), "kept");
    EXPECT_EQ(QDir(targets.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("copy.jpg")});

    struct Refusal
    {
        const char* name;
        QString target;
        const char* reason;
    } refusals[] = {
        {"onto itself", path, "onto itself"},
        {"into the pictures folder", pictures + QStringLiteral("other.jpg"), "pictures folder"},
        {"missing folder", targets.filePath(QStringLiteral("none/copy.jpg")), "none/copy.jpg"},
        {"no target", QString(), "No file"},
    };
    for (const Refusal& refusal : refusals)
    {
        EXPECT_FALSE(albums.CopyPictureTo(pictureId, refusal.target)) << refusal.name;
        EXPECT_TRUE(albums.GetLastError().contains(QLatin1String(refusal.reason)))
            << refusal.name << ": " << albums.GetLastError();
    }
    // Refused copies leave the picture's own file and the pictures folder unchanged.
    EXPECT_EQ(toviTestRead(path), bytes);
    EXPECT_EQ(Listing().size(), 1);

    ASSERT_TRUE(QFile::remove(path));
    // With the stored file gone the copy fails, and the reason says the file is missing.
    EXPECT_FALSE(albums.CopyPictureTo(pictureId, target));
    EXPECT_TRUE(albums.GetLastError().contains(QLatin1String("missing"))) << albums.GetLastError();
    // An unknown picture id is refused as well.
    EXPECT_FALSE(albums.CopyPictureTo(QStringLiteral("00009999"), target));
}

TEST_F(Albums, DamagedFileIsNeverOverwritten)
{
    AddAlbumWithPicture();
    const QByteArray good = toviTestRead(slidesPath);
    const QStringList listing = Listing();
    struct Damage
    {
        const char* name;
        QByteArray bytes;
    } damages[] = {
        {"not XML", "these are not the albums you are looking for"},
        {"wrong root",
         "<?xml version=\"1.0\" encoding=\"windows-1252\" ?><albums><album id=\"00002af9\"/></albums>"},
        {"truncated", good.left(good.size() / 2)},
    };
    const QString target = sources.filePath(QStringLiteral("copy.jpg"));
    for (const Damage& damage : damages)
    {
        SCOPED_TRACE(damage.name);
        ASSERT_TRUE(toviTestWrite(slidesPath, damage.bytes));
        // The load fails, names the slides file, and leaves no albums in memory.
        ASSERT_TRUE(albums.Load() == false);
        const QString reason = albums.GetLastError();
        EXPECT_TRUE(reason.contains(slidesPath)) << reason;
        EXPECT_TRUE(albums.GetAlbums().isEmpty());

        // Every change, the copy included, is refused with the very same reason as the failed
        // load. None of them writes over the damaged file, even though the ids came from the good
        // file.
        const std::function<bool()> changes[] = {
            [&] { return albums.AddAlbum(QStringLiteral("n"), QString(), QDate()); },
            [&] { return albums.EditAlbum(albumId, QStringLiteral("n"), QString()); },
            [&] { return albums.DeleteAlbum(albumId); },
            [&]
            { return albums.AddPicture(albumId, Source(QStringLiteral("f.jpg"), "f"), QString(), QDate()); },
            [&] {
                return albums.EditPicture(pictureId, QString(), QDate(),
                                          Source(QStringLiteral("f.jpg"), "f"));
            },
            [&] { return albums.DeletePicture(pictureId); },
            [&] { return albums.CopyPictureTo(pictureId, target); },
        };
        for (const auto& change : changes)
        {
            EXPECT_FALSE(change());
            EXPECT_EQ(albums.GetLastError(), reason);
        }
        // The damaged bytes stay as they were, no copy from the picture changes is left in the
        // folder, and the copy target was never made.
        EXPECT_EQ(toviTestRead(slidesPath), damage.bytes);
        EXPECT_EQ(Listing(), listing);
        EXPECT_FALSE(QFile::exists(target));
    }
}

TEST(AlbumsLoggedOut, NoLoginGivesAReason)
{
    // An empty login: every call that needs the profile fails or gives an empty path.
    CToviAlbums albums{QString()};
    EXPECT_FALSE(albums.Load());
    EXPECT_FALSE(albums.GetLastError().isEmpty());
    // With no login there is no pictures folder, and no path for any picture.
    EXPECT_EQ(albums.GetPicturesFolder(), "");
    EXPECT_EQ(
        albums.GetPicturePath({QStringLiteral("00002af9"), QString(), QDate(), QStringLiteral("a.jpg")}), "");
    EXPECT_FALSE(albums.AddAlbum(QStringLiteral("n"), QString(), QDate()));
}
} // namespace
