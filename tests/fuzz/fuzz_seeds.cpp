// Writes the seed corpora of the file-format fuzz targets with the program's
// own writers, in a scratch home:   tovi_fuzz_seeds <corpus folder>
// (normally tests/fuzz/corpus). Kept small: the corpora are in git.
#include "CToviBackup.h"
#include "CToviDatabase.h"
#include "CToviDynVarCollection.h"
#include "CToviPathBuilder.h"
#include "CToviProfileCollection.h"
#include "CToviTransferFile.h"
#include "toviFuzz.h"

#include <QDate>
#include <QTimeZone>
#include <QtEndian>

#include <cstdio>

namespace
{
// Corpus folder from the command line; each seed lands in one subfolder per fuzz target under it.
QString g_corpus;

// Any failed step ends the run with status 1, apart from the usage error's 2; seeds saved before
// the failure stay on disk.
void fail(const QString& what)
{
    std::fprintf(stderr, "tovi_fuzz_seeds: %s\n", qPrintable(what));
    std::exit(1);
}

// Writes one seed as <corpus>/<target>/<name>, making the folder and replacing an older seed; a
// short write fails just like an open error.
void save(const QString& target, const QString& name, const QByteArray& bytes)
{
    const QString folder = g_corpus + QLatin1Char('/') + target;
    QDir().mkpath(folder);
    QFile out(folder + QLatin1Char('/') + name);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        fail(out.fileName() + QStringLiteral(": ") + out.errorString());
}

// A file that cannot be opened ends the run instead of yielding an empty seed.
QByteArray load(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        fail(path + QStringLiteral(": ") + in.errorString());
    return in.readAll();
}

// Writes input files for the program's writers to read, making parent folders first.
void put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        fail(path);
}

// Profiles files: none, one with every field set, several (one with a login
// that needs escaping anywhere it is shown), and a login saved twice.
void profiles()
{
    // An empty profiles file is a seed of its own.
    save(QStringLiteral("fuzz_profiles"), QStringLiteral("empty.dat"), {});
    const QString file = CToviPathBuilder::GetProfilesFile();
    // Removed so the collection starts empty and one.dat holds only anna.
    QFile::remove(file);
    {
        CToviProfileCollection collection(file);
        CToviProfile* anna = collection.CreateEntity(QStringLiteral("anna"), "pw");
        if (!anna)
            fail(collection.GetErrorString());
        anna->SetFirstName(QStringLiteral("Anna"));
        anna->SetLastName(QStringLiteral("Lindqvist-Ørsted"));
        anna->SetGender('F');
        anna->SetDOB(QDateTime(QDate(1988, 2, 29), QTime(0, 0)));
        const QString picture = toviFuzzScratch() + QStringLiteral("/me.png");
        // Only the 8-byte PNG signature, enough for SetPicture to take as a picture file.
        put(picture, QByteArray("\x89PNG\r\n\x1a\n", 8));
        if (!anna->SetPicture(picture))
            fail(QStringLiteral("the picture"));
        if (collection.Serialize() != toviSuccess)
            fail(collection.GetErrorString());
    }
    const QByteArray one = load(file);
    save(QStringLiteral("fuzz_profiles"), QStringLiteral("one.dat"), one);
    // The same record written twice in a row gives the login saved twice.
    save(QStringLiteral("fuzz_profiles"), QStringLiteral("twice.dat"), one + one);
    {
        // Opened on the file that already holds anna, so three.dat has anna plus these two logins.
        CToviProfileCollection collection(file);
        for (const QString& login : {QStringLiteral("Zoë & <Co>'s"), QStringLiteral("bob")})
            if (!collection.CreateEntity(login, "secret"))
                fail(collection.GetErrorString());
        if (collection.Serialize() != toviSuccess)
            fail(collection.GetErrorString());
    }
    save(QStringLiteral("fuzz_profiles"), QStringLiteral("three.dat"), load(file));
}

// Backups of small profile folders (a backup holds at least one file): one
// file, documents and pictures in every folder, and a database.
void backups()
{
    // Zero-initialised so every field not set below is zero; snprintf keeps the login within its
    // field and ends it with a NUL.
    EntityDataTag record{};
    std::snprintf(record.m_szLoginName, sizeof(record.m_szLoginName), "anna");
    record.m_cGender = 'F';
    // Each write() backs up whatever the folder holds at that moment, so each later seed also
    // carries the files of the earlier ones.
    const QString folder = toviFuzzScratch() + QStringLiteral("/{ANNA}");
    const auto write = [&](const QString& name)
    {
        // The same target path is overwritten by each backup before it is copied into the corpus.
        const QString target = toviFuzzRoot() + QStringLiteral("/seed.pbk");
        CToviBackup backup;
        if (backup.Write(record, folder, target) != CToviBackup::Ok)
            fail(backup.GetErrorString());
        save(QStringLiteral("fuzz_backup"), name, load(target));
    };
    for (const char* sub : {"modsw", "modsd", "modsc", "pictures"})
        QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(sub));
    // The one file of the smallest backup.
    put(folder + QStringLiteral("/profile.xml"), "<?xml version=\"1.0\"?><options units=\"metric\"/>\n");
    write(QStringLiteral("one-file.pbk"));
    // The same with paths a restore must refuse: out of the folder or absolute.
    const QByteArray one = load(g_corpus + QStringLiteral("/fuzz_backup/one-file.pbk"));
    const struct
    {
        const char* name;
        QByteArray path;
    } escapes[] = {{"escape-parent.pbk", "\\..\\x"},
                   {"escape-relative.pbk", "..\\x"},
                   {"escape-absolute.pbk", "/tmp/x"},
                   {"escape-drive.pbk", "C:\\x"},
                   {"escape-subfolder.pbk", "\\modsw\\.."}};
    for (const auto& escape : escapes)
    {
        QByteArray crafted = one;
        // Reads the little-endian 32-bit length stored after the first entry's path field and
        // writes the entry header again with the crafted path and that same length, so only the
        // stored path differs.
        const auto length = qFromLittleEndian<quint32>(one.constData() + CToviBackupFormat::HeaderSize +
                                                       CToviBackupFormat::PathFieldSize);
        CToviBackupFormat::FillEntryHeader(crafted.data() + CToviBackupFormat::HeaderSize, escape.path,
                                           length);
        save(QStringLiteral("fuzz_backup"), QLatin1String(escape.name), crafted);
    }

    // Files in every module folder and the pictures folder, all added before pictures.pbk is
    // written.
    put(folder + QStringLiteral("/modsw/w1a2b3c4.xml"), "<item type=\"workout\" name=\"Legs\"/>\n");
    put(folder + QStringLiteral("/modsd/d1a2b3c4.xml"), "<item type=\"diet\" name=\"Day\"/>\n");
    put(folder + QStringLiteral("/modsc/012026.xml"), "<month/>\n");
    put(folder + QStringLiteral("/pictures/slide01.png"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    put(folder + QStringLiteral("/pictures/slides.xml"), "<slides><slide file=\"slide01.png\"/></slides>\n");
    write(QStringLiteral("pictures.pbk"));

    // The database file is made empty first, then given one table and one row through the
    // program's own database layer.
    put(folder + QStringLiteral("/profile.db"), {});
    CToviDatabase db;
    if (db.Connect(folder + QStringLiteral("/profile.db")) != toviSuccess ||
        db.Execute(QStringLiteral("CREATE TABLE StatsItem(StatsItemDate TEXT, StatsItemValue REAL)")) !=
            toviSuccess ||
        db.Execute(QStringLiteral("INSERT INTO StatsItem VALUES('2026-01-13', 72.5)")) != toviSuccess)
        fail(QStringLiteral("the database"));
    // Disconnected before the backup reads the folder.
    db.Disconnect();
    write(QStringLiteral("database.pbk"));
}

// Transfer files of each module, with documents written in UTF-8 and in
// Windows-1252, and plain item documents (the target enciphers those).
void transfers()
{
    // The shipped templates supply real workout and diet documents.
    const QString templates = QStringLiteral(TOVI_SOURCE_DIR "/share/rescenter/soft/templates/");
    const QString target = toviFuzzRoot() + QStringLiteral("/seed.tvp");
    const auto write = [&](const QString& name, const QString& text, const QString& type)
    {
        QString error;
        if (!CToviTransferFile::Write(target, text, type, error))
            fail(error);
        save(QStringLiteral("fuzz_transfer"), name, load(target));
    };
    write(QStringLiteral("workout.tvp"),
          QString::fromUtf8(load(templates + QStringLiteral("strength-5x5.xml"))), QStringLiteral("workout"));
    write(QStringLiteral("diet.tvp"), QString::fromUtf8(load(templates + QStringLiteral("balanced-day.xml"))),
          QStringLiteral("diet"));
    // Declared windows-1252 with a non-UTF-8 byte in the name; the two CDATA sections together
    // hold the text "]]>", which a single section cannot.
    const QByteArray latin1 =
        "<?xml version=\"1.0\" encoding=\"windows-1252\" ?><item id=\"\" type=\"workout\" "
        "name=\"Caf\xe9\" readonly=\"0\"><part name=\"A\"><property name=\"Notes\" "
        "readonly=\"0\" control=\"default\"><![CDATA[x ]]]]><![CDATA[> y]]></property>"
        "</part></item>\n";
    write(QStringLiteral("small.tvp"), CToviTransferFile::DocumentText(latin1), QStringLiteral("workout"));
    // The raw document is also a seed of its own, since the target enciphers plain documents.
    save(QStringLiteral("fuzz_transfer"), QStringLiteral("document-1252.xml"), latin1);
    // Begins with the UTF-8 byte order mark.
    save(QStringLiteral("fuzz_transfer"), QStringLiteral("document-bom.xml"),
         "\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\"?><item type=\"diet\" name=\"\xc3\xa9\"/>");
}

// Dynamic variable files: the shipped definitions, one, none.
void dynvars()
{
    // The shipped definitions file is copied unchanged.
    save(QStringLiteral("fuzz_dynvars"), QStringLiteral("shipped.bin"),
         load(CToviPathBuilder::GetDynVarDefinitionPath()));
    save(QStringLiteral("fuzz_dynvars"), QStringLiteral("empty.bin"), {});
    const QString file = toviFuzzRoot() + QStringLiteral("/dynvar.bin");
    {
        CToviDynVarCollection collection(file);
        // One variable; a failed Serialize also stops the run.
        if (!collection.CreateVar(QStringLiteral("$DYNVAR_TOTAL_ENERGY"), QStringLiteral("0 kcal"),
                                  QStringLiteral("Energy"), QStringLiteral("%.0f kcal")) ||
            collection.Serialize() != toviSuccess)
            fail(collection.GetErrorString());
    }
    save(QStringLiteral("fuzz_dynvars"), QStringLiteral("one.bin"), load(file));
}

// Statistics CSV files of each layout the import knows.
void statscsv()
{
    const QString t = QStringLiteral("fuzz_statscsv");
    // One measurement per line: quoted fields holding a comma, doubled quotes and a line break, a
    // time value, an empty unit and the date 2026-02-30, which does not exist.
    save(t, QStringLiteral("long.csv"),
         "date,measurement,value,unit\n"
         "2026-01-05,Weight,176.4,lb\n"
         "\"2026-01-05\",\"Chest, \"\"relaxed\"\"\",40,inch\n"
         "2026-01-06,\"Weight\n(morning)\",80,kg\n"
         "2026-01-06,Sleep,7:30:00,\n"
         "2026-01-06,Walk,26.2,miles\n"
         "2026-02-30,Weight,80,kg\n");
    // CRLF line ends and a group column.
    save(t, QStringLiteral("long-group.csv"),
         "Date,Group,Name,Value,Unit\r\n"
         "2026-01-13,General,Weight,72.5,kg\r\n"
         "2026-01-13,Measurements,Waist,80,cm\r\n"
         "2026-01-13,Bench Press,1RM,100,kg\r\n");
    // Byte order mark, semicolons, decimal commas, day.month.year dates with one time of day, and
    // empty cells.
    save(t, QStringLiteral("wide-semicolon.csv"),
         "\xef\xbb\xbf"
         "Date;Weight (kg);Body Fat (%);BMI;Waist (inch)\r\n"
         "13.01.2026;72,5;18,4;22,1;31,5\r\n"
         "14.01.2026 07:32;72,1;;22,0;\r\n");
    // Tab-separated, month/day/year dates and an empty cell.
    save(t, QStringLiteral("wide-tab-us.csv"),
         "Date\tWeight (lb)\tBench Press: 1RM (lb)\tSteps\n"
         "01/13/2026\t160\t225\t12000\n"
         "01/14/2026\t159.5\t\t9000\n");
    // A header with a byte that is not UTF-8.
    save(t, QStringLiteral("wide-1252.csv"),
         "Datum,K\xf6rperfett (%),Weight\n"
         "13/01/2026,18.4,72.5\n");
}
} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the corpus folder; anything else exits with 2.
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: tovi_fuzz_seeds <corpus folder>\n");
        return 2;
    }
    g_corpus = QFile::decodeName(argv[1]);
    // Runs before any seed is written, since the writers below use the scratch and root folders.
    toviFuzzSetUp();
    profiles();
    backups();
    transfers();
    dynvars();
    statscsv();
    return 0;
}
