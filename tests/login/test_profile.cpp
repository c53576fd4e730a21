// CToviProfile: the record's byte layout, names cut at character boundaries,
// the password digest and the copied picture.
#include "CToviPathBuilder.h"
#include "CToviProfile.h"
#include "loginTestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>
#include <cstring>

namespace
{
QByteArray md5(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

// True for size 0 as well.
bool allZero(const char* bytes, std::size_t size)
{
    return std::all_of(bytes, bytes + size, [](char b) { return b == 0; });
}

class ProfileTest : public DataFolderTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DataFolderTest::SetUp());
        // Source pictures go in this scratch folder, outside the data folder, so the originals are
        // distinct from SetPicture's copies.
        scratch = QString::fromLocal8Bit(qgetenv("TOVI_TEST_TMP"));
        ASSERT_FALSE(scratch.isEmpty());
    }

    // The copies SetPicture makes: files in the data folder named in braces, with or without an
    // extension.
    QStringList picturesInDataFolder() const { return QDir(data).entryList({"{*}.*", "{*}"}, QDir::Files); }

    QString scratch;
};

TEST_F(ProfileTest, RecordLayoutIsByteExact)
{
    CToviProfile profile;
    // A new profile's record is all zero.
    EXPECT_TRUE(allZero(reinterpret_cast<const char*>(profile.GetData()), sizeof(EntityDataTag)));

    profile.SetLoginName("Ann");
    profile.SetFirstName("Anne-Marie");
    profile.SetLastName("O'Neil");
    profile.SetGender('F');
    profile.SetDOB(QDateTime(QDate(1980, 2, 29), QTime(13, 14, 15)));
    profile.SetTimeCreated(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)));
    profile.SetPassword("Secret");
    const QString source = scratch + "/me.png";
    ASSERT_TRUE(toviTestWriteFile(source, "picture bytes"));
    ASSERT_TRUE(profile.SetPicture(source));

    const char* raw = reinterpret_cast<const char*>(profile.GetData());
    // Checks that the field's last byte is zero, then reads the text up to the first zero.
    const auto text = [raw](std::size_t offset, std::size_t size)
    {
        EXPECT_EQ(raw[offset + size - 1], 0) << "field at " << offset << " ends with a zero";
        return QString::fromUtf8(raw + offset);
    };
    // Record layout: login 0–255, first name 256–511, last name 512–767, picture 768–1028, padding
    // 1029–1031, DOB at 1032, created at 1056, gender at 1080, digest 1081–1096, padding
    // 1097–1099. That is 1100 bytes, the record size the collection tests use.
    EXPECT_EQ(text(0, 256), "Ann");
    EXPECT_TRUE(allZero(raw + 3, 253)) << "zero padding after the login name";
    EXPECT_EQ(text(256, 256), "Anne-Marie");
    EXPECT_EQ(text(512, 256), "O'Neil");
    EXPECT_EQ(text(768, 261), profile.GetPicture());
    EXPECT_TRUE(allZero(raw + 1029, 3));
    // Six int32 each, in order: year, month, day, hour, minute, second.
    const int expectedDob[6] = {1980, 2, 29, 13, 14, 15};
    const int expectedCreated[6] = {2024, 12, 31, 23, 59, 58};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(qFromLittleEndian<qint32>(raw + 1032 + 4 * i), expectedDob[i]) << "DOB field " << i;
        EXPECT_EQ(qFromLittleEndian<qint32>(raw + 1056 + 4 * i), expectedCreated[i]) << "created field " << i;
    }
    EXPECT_EQ(raw[1080], 'F');
    // The record stores MD5 applied twice: once to the password bytes, once to that 16-byte
    // result.
    EXPECT_EQ(QByteArray(raw + 1081, 16), md5(md5("Secret"))) << "MD5 of the raw MD5 digest";
    EXPECT_TRUE(allZero(raw + 1097, 3));

    // A profile made from a copy of the record reads every value back, and the password is checked
    // against the stored double digest.
    CToviProfile copy(*profile.GetData());
    EXPECT_EQ(copy.GetLoginName(), "Ann");
    EXPECT_EQ(copy.GetDOB(), QDateTime(QDate(1980, 2, 29), QTime(13, 14, 15)));
    EXPECT_EQ(copy.GetTimeCreated(), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)));
    EXPECT_TRUE(copy.IsPasswordValid("Secret"));
}

TEST_F(ProfileTest, UnsetDatesReadBackInvalid)
{
    CToviProfile profile;
    EXPECT_FALSE(profile.GetDOB().isValid());
    profile.SetDOB(QDateTime(QDate(1990, 5, 6), QTime(0, 0)));
    profile.SetDOB(QDateTime());
    EXPECT_FALSE(profile.GetDOB().isValid());
    // Setting an invalid date zeroes all 24 bytes of DOB, and all-zero fields read back invalid.
    EXPECT_TRUE(allZero(reinterpret_cast<const char*>(profile.GetData()) + 1032, 24));
}

struct NameCase
{
    const char* what;
    QString name;
    int storedBytes; // UTF-8 bytes kept
};

class ProfileNameTest : public ::testing::TestWithParam<NameCase>
{
};

// The name fields hold 255 bytes of UTF-8: a longer name is cut before the
// character that would not fit whole, never inside it.
TEST_P(ProfileNameTest, CutAtCharacterBoundary)
{
    const NameCase& c = GetParam();
    CToviProfile profile;
    // The setters return true only when the UTF-8 fits in 255 bytes. A longer name is still
    // stored, cut, and the setter returns false.
    const bool whole = c.name.toUtf8().size() <= 255;
    EXPECT_EQ(profile.SetLoginName(c.name), whole);
    EXPECT_EQ(profile.SetFirstName(c.name), whole);
    EXPECT_EQ(profile.SetLastName(c.name), whole);
    for (const QString& back : {profile.GetLoginName(), profile.GetFirstName(), profile.GetLastName()})
    {
        EXPECT_EQ(back.toUtf8().size(), c.storedBytes);
        EXPECT_TRUE(c.name.startsWith(back)) << "the kept part is a prefix of whole characters";
        EXPECT_FALSE(back.contains(QChar::ReplacementCharacter));
    }
}

// Worked cuts: 128 × 2 = 256 bytes, cut to 127 × 2 = 254. 86 × 3 = 258, cut to 85 × 3 = 255. 64 ×
// 4 = 256, cut to 63 × 4 = 252. 254 + 2 = 256, cut to the 254 single-byte characters.
INSTANTIATE_TEST_SUITE_P(
    Names, ProfileNameTest,
    ::testing::Values(NameCase{"apostrophe", "O'Neil", 6}, NameCase{"ascii255", QString(255, 'a'), 255},
                      NameCase{"ascii256", QString(256, 'a'), 255},
                      NameCase{"twoByte", QString(128, QChar(0xE9)), 254},    // 256 bytes
                      NameCase{"threeByte", QString(86, QChar(0x20AC)), 255}, // 258 bytes
                      NameCase{"fourByte", QString::fromUtf8("\xF0\x9F\x8F\x83").repeated(64), 252},
                      NameCase{"mixed", QString(254, 'a') + QChar(0xE9), 254}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.what); });

TEST_F(ProfileTest, PasswordDigestIsExactAndCaseSensitive)
{
    CToviProfile profile;
    profile.SetPassword("Blue Fern 7");
    EXPECT_TRUE(profile.IsPasswordValid("Blue Fern 7"));
    // Changing case or adding a trailing space changes the digested bytes, so each of these fails.
    EXPECT_FALSE(profile.IsPasswordValid("blue fern 7"));
    EXPECT_FALSE(profile.IsPasswordValid("BLUE FERN 7"));
    EXPECT_FALSE(profile.IsPasswordValid("Blue Fern 7 "));
    EXPECT_FALSE(profile.IsPasswordValid(""));
    EXPECT_FALSE(profile.IsPasswordValid(nullptr));

    const QByteArray utf8 = QString::fromUtf8("mot de passe \xC3\xA9t\xC3\xA9").toUtf8();
    profile.SetPassword(utf8.constData());
    EXPECT_TRUE(profile.IsPasswordValid(utf8.constData()));
    // Non-ASCII passwords are hashed as their raw UTF-8 bytes.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(profile.GetData()->m_Password), 16), md5(md5(utf8)));

    unsigned char once[16];
    CToviProfile::DigestPassword(utf8.constData(), once);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(once), 16), md5(utf8)) << "the session keeps one MD5";
}

TEST_F(ProfileTest, PictureSetTwiceLeavesOnlyTheSecondCopy)
{
    const QString first = scratch + "/first.jpg";
    const QString second = scratch + "/second.PNG";
    ASSERT_TRUE(toviTestWriteFile(first, "first picture"));
    ASSERT_TRUE(toviTestWriteFile(second, "second picture"));

    CToviProfile profile;
    ASSERT_TRUE(profile.SetPicture(first));
    const QString firstCopy = profile.GetPicture();
    // Copies are named in the data folder as a braced, uppercase hexadecimal 8-4-4-4-12 GUID
    // followed by the source's extension.
    EXPECT_TRUE(
        QRegularExpression(QRegularExpression::anchoredPattern(
                               QRegularExpression::escape(data) +
                               "/\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}\\.jpg"))
            .match(firstCopy)
            .hasMatch())
        << firstCopy.toStdString();
    EXPECT_EQ(toviTestReadFile(firstCopy), "first picture");

    ASSERT_TRUE(profile.SetPicture(second));
    // The extension is kept with its case.
    EXPECT_TRUE(profile.GetPicture().endsWith(".PNG"));
    EXPECT_EQ(toviTestReadFile(profile.GetPicture()), "second picture");
    // Replacing the picture deletes the previous copy, so exactly one copy remains.
    EXPECT_FALSE(QFileInfo::exists(firstCopy));
    EXPECT_EQ(picturesInDataFolder(), QStringList{QFileInfo(profile.GetPicture()).fileName()});
    EXPECT_TRUE(QFileInfo::exists(first)) << "the source stays where it was";

    // An empty path clears the picture and deletes its copy.
    EXPECT_TRUE(profile.SetPicture(QString()));
    EXPECT_TRUE(profile.GetPicture().isEmpty());
    EXPECT_TRUE(picturesInDataFolder().isEmpty());
}

TEST_F(ProfileTest, FailedPictureCopyChangesNothing)
{
    const QString source = scratch + "/kept.gif";
    ASSERT_TRUE(toviTestWriteFile(source, "kept"));
    CToviProfile profile;
    ASSERT_TRUE(profile.SetPicture(source));
    const QString kept = profile.GetPicture();

    EXPECT_FALSE(profile.SetPicture(scratch + "/missing.gif"));
    EXPECT_FALSE(profile.SetPicture(scratch)) << "a folder is no picture";
    // The copy's name alone would be 38 characters of braced GUID, a dot and 230 characters, 269
    // bytes in all. That exceeds the 260 usable bytes of the 261-byte picture field, whatever the
    // folder.
    const QString longExtension = scratch + "/p." + QString(230, 'x');
    ASSERT_TRUE(toviTestWriteFile(longExtension, "too long a path for the record"));
    EXPECT_FALSE(profile.SetPicture(longExtension));
    // After each failure the earlier picture, its copy and its content are unchanged.
    EXPECT_EQ(profile.GetPicture(), kept);
    EXPECT_EQ(toviTestReadFile(kept), "kept");
    EXPECT_EQ(picturesInDataFolder().size(), 1);
}

// A picture path read from a profiles file may point anywhere; replacing it
// must not delete a file that is not one of our copies.
TEST_F(ProfileTest, ForeignPicturePathIsNeverDeleted)
{
    const QString foreign = scratch + "/holiday.jpg";
    ASSERT_TRUE(toviTestWriteFile(foreign, "not ours"));
    // A record built directly, the way one is read from a profiles file, with a picture path
    // outside the data folder.
    EntityDataTag record{};
    std::strcpy(record.m_szLoginName, "Ann");
    std::strcpy(record.m_szPicture, foreign.toUtf8().constData());
    CToviProfile profile(record);
    EXPECT_TRUE(profile.SetPicture(QString()));
    EXPECT_TRUE(QFileInfo::exists(foreign));
}
} // namespace
