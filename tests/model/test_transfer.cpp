// Transfer files: their layout checked against OpenSSL's AES-128-ECB with
// the documented key, damaged and foreign files refused without reading past
// their end, text surviving a write and a read, and imports into the inbox.

#include "builderTestSupport.h"

#include "CToviTransferFile.h"
#include "toviOpenSsl.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{
// The key is the first 16 bytes of KeyAndVector, used as the AES-128 key for the reference
// encryption.
const QByteArray kKey(reinterpret_cast<const char*>(CToviTransferFile::KeyAndVector), 16);

// Runs AES-128-ECB through OpenSSL on the input. With padding false the caller must pass whole
// 16-byte blocks, which lets cases choose the final byte themselves.
QByteArray openssl(bool encrypt, const QByteArray& key, const QByteArray& in, bool padding = true)
{
    return toviOpenSslAes128Ecb(encrypt, reinterpret_cast<const unsigned char*>(key.constData()), in,
                                padding);
}

// Builds a transfer file the way another tool would: the 11-byte marker followed by the encrypted
// document, with any key and padding.
QByteArray tvp(const QByteArray& marker, const QByteArray& key, const QByteArray& plain, bool padding = true)
{
    return marker + openssl(true, key, plain, padding);
}

// The output starts as "untouched" so the result tells three outcomes apart. Success shows the
// document. Failure with the output emptied shows the error alone. Failure that left bytes in the
// output is flagged, and no case expects that.
QString decodeError(const QByteArray& file, toviModuleType type = toviModuleWorkout)
{
    QByteArray document = "untouched";
    QString error;
    if (CToviTransferFile::Decode(file, type, document, error))
        return "decoded: " + QString::fromUtf8(document);
    return document.isEmpty() ? error : "document kept after " + error;
}

// The document, parsed and written again, so that texts compare by content.
QString canonical(const QString& text)
{
    CToviXmlDocument document;
    // Reparsing and writing again means two texts compare by content, whatever escaping or CDATA
    // each used.
    return document.LoadXML(text) ? document.GetXML() : "<unreadable>";
}
} // namespace

// The body is the document padded up to the next multiple of 16, with a full extra block when it
// is already aligned. For example, 1 byte takes 15 padding, 15 takes 1, 16 takes 16, 17 takes 15,
// and 1000 takes 8, since 1000 is 62 blocks plus 8.
TEST(TransferFile, LayoutIsMarkerThenAes128EcbWithPkcs7Padding)
{
    const struct
    {
        int length;
        const char* type;
        const char* marker;
        int padding;
    } cases[] = {
        {1, "workout", "_TOVI_FILEW", 15},          {15, "diet", "_TOVI_FILED", 1},
        {16, "workout", "_TOVI_FILEW", 16},         {17, "diet", "_TOVI_FILED", 15},
        {1000, "something else", "_TOVI_FILED", 8},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.length);
        // The document bytes follow a fixed pattern and include zero bytes, so a length-based
        // encoder is tested rather than a string-based one.
        QByteArray document(test.length, '\0');
        for (int i = 0; i < test.length; ++i)
            document[i] = char(i * 7 + 3);
        const QByteArray file = CToviTransferFile::Encode(document, test.type);
        ASSERT_EQ(file.size(), 11 + test.length + test.padding);
        // The marker names the module. The type "something else" gets the diet marker.
        EXPECT_EQ(file.left(11), test.marker);
        EXPECT_EQ(openssl(false, kKey, file.mid(11)), document);
        // Decrypting with the reference gives the document back, and the whole file equals what
        // the reference builds byte for byte.
        EXPECT_EQ(file, tvp(test.marker, kKey, document));
    }
    // An empty document gives an empty file, not a marker with a padding block.
    EXPECT_EQ(CToviTransferFile::Encode(QByteArray(), "workout"), QByteArray());
}

TEST(TransferFile, FilesWrittenByOtherToolsAreRead)
{
    // The file is produced entirely by the reference library, so Decode must read bytes it did not
    // write itself.
    const QByteArray document = workoutDocument("From elsewhere");
    QByteArray decoded;
    QString error;
    ASSERT_TRUE(
        CToviTransferFile::Decode(tvp("_TOVI_FILEW", kKey, document), toviModuleWorkout, decoded, error))
        << error.toStdString();
    EXPECT_EQ(decoded, document);
}

TEST(TransferFile, DamagedAndForeignFilesAreRefused)
{
    const QByteArray good = tvp("_TOVI_FILEW", kKey, workoutDocument("Leg Day"));
    const QByteArray badKey = QByteArray(16, 'k');
    // The final byte 5 claims bytes 11 to 15 as padding, but byte 12 is set to 'x'.
    QByteArray block(16, '\x05'); // padding 5 stated, but the bytes before it differ
    block[12] = 'x';
    // The marker is followed by MaxFileSize - 11 + 16 - 5 = MaxFileSize zero bytes, so the file is
    // MaxFileSize + 11 bytes, over the cap.
    const QByteArray huge = "_TOVI_FILEW" + QByteArray(CToviTransferFile::MaxFileSize - 11 + 16 - 5, '\0');
    // Damaged content gets the import message. A missing or foreign marker gets the open message.
    const QString imp = "The data could not be imported.";
    const QString open = "The file could not be opened.";
    // The 26-byte case is the marker plus 15 body bytes, short of a whole block. Padding values 0
    // and 17 lie outside 1 to 16. The marker is compared with case, so the lower-case one counts
    // as no marker.
    const struct
    {
        const char* what;
        QByteArray file;
        QString error;
    } cases[] = {
        {"0 bytes", QByteArray(), imp},
        {"5 bytes", good.left(5), imp},
        {"11 bytes, the marker alone", good.left(11), imp},
        {"26 bytes", good.left(26), imp},
        {"a block short of a whole one", good.left(good.size() - 1), imp},
        {"a byte more", good + 'x', imp},
        {"padding 0", tvp("_TOVI_FILEW", kKey, QByteArray(15, 'a') + '\0', false), imp},
        {"padding 17", tvp("_TOVI_FILEW", kKey, QByteArray(15, 'a') + '\x11', false), imp},
        {"padding bytes that differ", tvp("_TOVI_FILEW", kKey, block, false), imp},
        {"a wrong key", tvp("_TOVI_FILEW", badKey, QByteArray(100, 'a')), imp},
        {"larger than the cap", huge, imp},
        {"a diet file", tvp("_TOVI_FILED", kKey, workoutDocument("Leg Day")), open},
        {"no marker", QByteArray(48, 'z'), open},
        {"a lower-case marker", tvp("_tovi_filew", kKey, "<item/>"), open},
    };
    for (const auto& test : cases)
        EXPECT_EQ(decodeError(test.file), test.error) << test.what;
    // The 26 bytes plus 16 more give a 31-byte body, still not a whole number of blocks.
    EXPECT_EQ(decodeError(good.left(26) + QByteArray(16, 'a')), imp);
    EXPECT_TRUE(decodeError(good).startsWith("decoded: "));
}

// DocumentText gives the document's text, or empty when refused. Only a plain, un-namespaced
// "item" root is accepted. A DTD with entities, an undefined entity, an unclosed element and text
// that is not XML are all refused. Declared windows-1252 and ISO-8859-1 encodings are accepted, as
// is a UTF-8 byte-order mark.
TEST(TransferFile, OnlyItemDocumentsGiveText)
{
    const struct
    {
        QByteArray document;
        bool accepted;
    } cases[] = {
        {workoutDocument("A"), true},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><item name=\"\xe9\"/>", true},
        {"\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\"?><item name=\"\xc3\xa9\"/>", true},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><item/>", true},
        {"<!DOCTYPE item [<!ENTITY a \"x\">]><item>&a;</item>", false},
        {"<item>&undefined;</item>", false},
        {"<items/>", false},
        {"<x:item xmlns:x=\"urn:x\"/>", false},
        {"<item>", false},
        {"not xml", false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(!CToviTransferFile::DocumentText(test.document).isEmpty(), test.accepted)
            << test.document.toStdString();
    // Without a declaration, bytes are read as UTF-8, so a byte that is not valid UTF-8 leaves the
    // text empty.
    EXPECT_TRUE(CToviTransferFile::DocumentText("<item name=\"\xe9\"/>").isEmpty()) // not UTF-8
        << "undeclared bytes are UTF-8";
}

TEST(TransferFile, TextSurvivesWriteAndRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The second text holds characters outside the Basic Multilingual Plane, escaped markup, and a
    // CDATA value split in two around "]]>".
    const QString texts[] = {
        QString::fromUtf8(workoutDocument("Leg Day")),
        QString::fromUtf8(kDecl) +
            QString::fromUtf8("<item type=\"diet\" name=\"Café ünï 日本 𝄞 &amp; &lt;\">"
                              "<part name=\"x\"><![CDATA[a ]]]]><![CDATA[> b € 𝄞]]>"
                              "</part></item>"),
    };
    for (const QString& text : texts)
    {
        const QString path = dir.filePath("out.tvp");
        QString error;
        // Write uses the diet marker, and Read must accept it for the diet module.
        ASSERT_TRUE(CToviTransferFile::Write(path, text, "diet", error)) << error.toStdString();
        QString read;
        ASSERT_TRUE(CToviTransferFile::Read(path, toviModuleDiet, read, error)) << error.toStdString();
        EXPECT_EQ(canonical(read), canonical(text));
        // The written file must not be readable by group or others.
        EXPECT_EQ(QFile(path).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    }
    // Only out.tvp remains, hidden files included, so neither write left a temporary file beside
    // it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.tvp"});
}

TEST(TransferFile, FailedWriteIsReportedAndLeavesTheTarget)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    // The parent folder is missing. Write fails, and it must not create that folder.
    EXPECT_FALSE(CToviTransferFile::Write(dir.filePath("missing/out.tvp"), "<item/>", "workout", error));
    EXPECT_TRUE(error.startsWith("The file could not be written.\n\n")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("missing")));

    // A folder where the file should be: the rename cannot replace it.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.tvp"));
    error.clear();
    EXPECT_FALSE(CToviTransferFile::Write(dir.filePath("taken.tvp"), "<item/>", "workout", error));
    EXPECT_TRUE(error.startsWith("The file could not be written.")) << error.toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath("taken.tvp")).isDir());
    // The failed rename leaves no file at all in the folder, temporary or not.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    QString read = "untouched";
    EXPECT_FALSE(CToviTransferFile::Read(dir.filePath("none.tvp"), toviModuleWorkout, read, error));
    EXPECT_TRUE(error.startsWith("The file could not be opened.")) << error.toStdString();
    // A failed Read must empty its output rather than leave the old text.
    EXPECT_EQ(read, "");
}

// Every element of the document as "path attr=value ...: text", so that
// documents compare by content whether a value was written as CDATA or as
// escaped text.
void contentLines(const CToviXmlNode& node, const QString& path, QStringList& lines)
{
    // Attributes are sorted so that their order in the file does not matter.
    QStringList attributes;
    for (int a = 0; a < node.NumAttributes(); ++a)
        attributes << node.GetAttribName(a) + '=' + node.GetAttribVal(a);
    attributes.sort();
    QString text;
    // Text and CDATA children are joined, so a value split over several CDATA sections, or written
    // escaped, reads the same. Trimming drops whitespace between elements.
    for (CToviXmlNode child = node.GetNode(0); child.IsValid(); child = child.GetNextSibling())
        if (child.NodeType() == "text" || child.NodeType() == "cdatasection")
            text += child.GetNodeValue();
    lines << path + ' ' + attributes.join(' ') + ": " + text.trimmed();
    for (CToviXmlNode child = node.GetNode(0); child.IsValid(); child = child.GetNextSibling())
        if (child.NodeType() == "element")
            contentLines(child, path + '/' + child.Name(), lines);
}

QStringList contentLines(const CToviXmlDocument& document)
{
    QStringList lines;
    // A document with no root gives an empty list.
    if (document.AsNode().IsValid())
        contentLines(document.AsNode(), document.AsNode().Name(), lines);
    return lines;
}

using TransferImport = BuilderProfile;

TEST_F(TransferImport, ImportAddsTheFileToTheInboxTwice)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("leg.tvp");
    QString error;
    ASSERT_TRUE(
        CToviTransferFile::Write(path, QString::fromUtf8(workoutDocument("Leg Day", "1")), "workout", error));

    CToviModuleData data(login, toviModuleWorkout);
    QStringList messages;
    // Each import adds a new item, so importing one file twice gives two different ids.
    const QString first = CToviTransferFile::Import(data, path, messages);
    const QString second = CToviTransferFile::Import(data, path, messages);
    ASSERT_FALSE(first.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_FALSE(second.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_NE(first, second);
    EXPECT_EQ(data.GetName(first), "Leg Day");
    EXPECT_EQ(data.GetName(second), "Leg Day");
    // Imported items go to the inbox, the empty folder, whatever folder the item had before.
    EXPECT_EQ(data.GetFolderOfItem(first), "");
    EXPECT_EQ(childAttributes(ItemPath(first), "part"), QStringList{"name=Workout A"});

    // A workout file offered to the diet module, a file that is no item, an
    // item of the other module behind the right marker and one the schema
    // refuses change nothing.
    CToviModuleData diet(login, toviModuleDiet);
    const QMap<QString, QByteArray> before = profileFiles(login);
    // Import replaces the messages rather than appending to them: after two successes, they hold
    // exactly this one line.
    EXPECT_EQ(CToviTransferFile::Import(diet, path, messages), "");
    EXPECT_EQ(messages, QStringList{"The file could not be opened."});
    const struct
    {
        const char* what;
        QByteArray document;
        const char* firstMessage; // in the module's reason, when it gives one
    } refused[] = {
        {"no item", "<data/>", ""},
        {"a diet item", workoutDocument("Lunch", "0", "diet"), ""},
        {"an unknown element", kDecl + "<item type=\"workout\" name=\"x\" readonly=\"0\"><extra/></item>",
         "extra"},
    };
    // Each refused file is written behind the workout marker with the reference key, so the marker
    // check passes and the refusal comes from the document.
    for (const auto& test : refused)
    {
        SCOPED_TRACE(test.what);
        const QString other = dir.filePath("other.tvp");
        ASSERT_TRUE(toviTestWrite(other, tvp("_TOVI_FILEW", kKey, test.document)));
        EXPECT_EQ(CToviTransferFile::Import(data, other, messages), "");
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(messages.last(), "The data could not be imported.");
        // One message is expected when the module gives no reason. Two are expected when its
        // reason comes first, as for the unknown element.
        EXPECT_EQ(messages.size(), *test.firstMessage ? 2 : 1);
        if (*test.firstMessage)
        {
            EXPECT_TRUE(messages.first().contains(test.firstMessage)) << messages.first().toStdString();
        }
    }
    // None of the refused imports changed any profile file.
    EXPECT_EQ(profileFiles(login), before);
}

// A file exported and imported again is the exported document but for its
// new identifier, readonly "0" and the builder's variables replaced; names
// in any script and a value holding "]]>" come through unchanged.
TEST_F(TransferImport, ExportThenImportGivesTheSameDocument)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The name mixes several scripts, a character outside the Basic Multilingual Plane, and every
    // XML special character.
    const QString name = QString::fromUtf8("Ćwiczenia – 日本語 𝄞 \"&<>'");
    const QString exported =
        QString::fromUtf8(kDecl) + "<item id=\"00002af9\" type=\"diet\" name=\"" +
        QString(name).replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;") +
        "\" readonly=\"1\">\n<header name=\"General\">"
        "<property name=\"Author\" readonly=\"0\" control=\"default\"><![CDATA[$VAR_LOGINNAME]]></property>"
        "<property name=\"Date\" readonly=\"0\" control=\"date\"><![CDATA[$VAR_DATENOW]]></property>"
        "</header>\n<part name=\"Śniadanie ☕\"><property name=\"Notes\" readonly=\"0\" control=\"default\">"
        "<![CDATA[a ]]]]><![CDATA[> b € 𝄞 <tag> &amp;]]></property>"
        "<set name=\"Płatki\"><property name=\"$NUTRIENT_LABELS\" readonly=\"1\" control=\"gridheader\">"
        "<![CDATA[Energy|Fat|]]></property><property name=\"$NUTRIENT_REFVALS\" readonly=\"1\" "
        "control=\"grid\"><![CDATA[370|7.5|]]></property></set></part>\n</item>\n";
    const QString path = dir.filePath("export.tvp");
    QString error;
    ASSERT_TRUE(CToviTransferFile::Write(path, exported, "diet", error)) << error;

    CToviModuleData data(login, toviModuleDiet);
    QStringList messages;
    const QString id = CToviTransferFile::Import(data, path, messages);
    ASSERT_FALSE(id.isEmpty()) << messages.join('\n');
    EXPECT_EQ(data.GetName(id), name);
    EXPECT_EQ(itemFileProblem(ItemPath(id, toviModuleDiet)), "");

    CToviXmlDocument expected;
    // The expected document is the exported text with both variables replaced as import replaces
    // them, then the new id and readonly "0".
    ASSERT_TRUE(expected.LoadXML(QString(exported)
                                     .replace("$VAR_LOGINNAME", login)
                                     .replace("$VAR_DATENOW", QDate::currentDate().toString("dd/MM/yyyy"))));
    expected.AsNode().SetValue("id", id);
    expected.AsNode().SetValue("readonly", "0");
    CToviXmlDocument imported;
    ASSERT_TRUE(imported.Load(ItemPath(id, toviModuleDiet)));
    // Comparing by content lines means it does not matter whether the import wrote values as CDATA
    // or as escaped text.
    EXPECT_EQ(contentLines(imported), contentLines(expected));
    // The Notes value arrives with "]]>" joined again, and "&amp;" stays as literal text because
    // it sat inside CDATA.
    EXPECT_TRUE(contentLines(imported).contains(QString::fromUtf8(
        "item/part/property control=default name=Notes readonly=0: a ]]> b € 𝄞 <tag> &amp;")));
}

// Templates are plain XML files: only one marked readonly "1", of the
// module's type and valid, is added under "Templates"; any other leaves
// every file as it was and says why.
TEST_F(TransferImport, TemplatesAreImportedOnlyWhenTheyAreTemplates)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A failed load reports its reason after a blank line, which the loop cuts off before
    // comparing.
    const QString cannotLoad = "The program could not load the file.";
    const QString refused = "The template could not be imported.";
    const struct
    {
        const char* what;
        QByteArray bytes; // null: no file at all
        QStringList messages;
    } cases[] = {
        {"a template", workoutDocument("Base Week", "1"), {}},
        {"a template in windows-1252 with text around its root",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<!-- made by hand -->\n<item type=\"workout\" "
         "name=\"Caf\xe9\" readonly=\"1\"><part name=\"W\"/></item>\n",
         {}},
        {"readonly 0", workoutDocument("Leg Day", "0"), {"This item is not a template.", refused}},
        {"no readonly",
         kDecl + "<item type=\"workout\" name=\"x\"/>",
         {"This item is not a template.", refused}},
        {"a diet template", workoutDocument("Lunch", "1", "diet"), {refused}},
        {"not well-formed", "<item type=\"workout\" readonly=\"1\">", {cannotLoad}},
        {"empty", "", {cannotLoad}},
        {"missing", QByteArray(), {cannotLoad}},
    };
    CToviModuleData data(login, toviModuleWorkout);
    int added = 0;
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        const QString path = dir.filePath(QString(test.what) + ".xml");
        // A null byte array means no file is written. The empty string writes an empty file.
        if (!test.bytes.isNull())
        {
            ASSERT_TRUE(toviTestWrite(path, test.bytes));
        }
        const QMap<QString, QByteArray> before = profileFiles(login);
        QStringList messages;
        const QString id = CToviTransferFile::ImportTemplate(data, path, messages);
        for (QString& message : messages) // the reason the file did not load follows the text
            message = message.section("\n\n", 0, 0);
        EXPECT_EQ(messages, test.messages);
        // An id comes back exactly when no messages are expected.
        EXPECT_EQ(id.isEmpty(), !test.messages.isEmpty());
        if (id.isEmpty())
        {
            EXPECT_EQ(profileFiles(login), before);
            continue;
        }
        ++added;
        EXPECT_TRUE(data.IsTemplate(id));
        EXPECT_EQ(itemFileProblem(ItemPath(id)), "");
        // An added template must be a template, pass the item checks and keep its single part.
        EXPECT_EQ(childAttributes(ItemPath(id), "part").size(), 1);
    }
    // Only the two template cases are added, in order, each with readonly 1.
    EXPECT_EQ(added, 2);
    EXPECT_EQ(Index(), QStringList({"00002af9 Base Week 1", QString::fromUtf8("00002afa Café 1")}));
}

// Dropped files go to the builder their marker names, whatever their name.
TEST(TransferFile, TheMarkerNamesTheModule)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct
    {
        const char* name;
        QByteArray bytes; // null: no file
        int type;         // -1: not a transfer file
    } cases[] = {
        {"w.tvp", tvp("_TOVI_FILEW", kKey, "<item/>"), toviModuleWorkout},
        {"d.txt", tvp("_TOVI_FILED", kKey, "<item/>"), toviModuleDiet},
        {"marker only", "_TOVI_FILED", toviModuleDiet},
        {"short.tvp", "_TOVI_FIL", -1},
        {"notes.tvp", "Some notes, not a file of ours", -1},
        {"missing.tvp", QByteArray(), -1},
    };
    for (const auto& test : cases)
    {
        const QString path = dir.filePath(test.name);
        if (!test.bytes.isNull())
        {
            ASSERT_TRUE(toviTestWrite(path, test.bytes));
        }
        // A refused read is reported as -1, so a type left over from another case cannot match.
        toviModuleType type = toviModuleType(0);
        EXPECT_EQ(CToviTransferFile::ReadType(path, type) ? int(type) : -1, test.type) << test.name;
    }
    toviModuleType type = toviModuleType(0);
    // A folder path is refused.
    EXPECT_FALSE(CToviTransferFile::ReadType(dir.path(), type)) << "a folder";
}
